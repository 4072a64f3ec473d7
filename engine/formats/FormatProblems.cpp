#include "engine/formats/FormatProblems.h"

namespace engine {

std::string summarizeProblems(const std::vector<std::string>& problems) {
    // Enough to mend the file in one go, short enough for one line of the log.
    constexpr size_t kShown = 5;
    std::string line;
    for (size_t i = 0; i < problems.size() && i < kShown; ++i)
        line += (i ? "; " : "") + problems[i];
    if (problems.size() > kShown)
        line += " (and " + std::to_string(problems.size() - kShown) + " more)";
    return line;
}

}  // namespace engine
