/*
 * Turns armature text into shared read-only data: readArmature parses it and collects the
 * problems, and a failed parse logs them all in one line that names the file.
 */
#include "engine/armature/ArmatureData.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/formats/FormatProblems.h"

namespace engine {

std::shared_ptr<const ArmatureData> parseArmatureData(const std::string& source,
                                                      const std::string& fileName) {
    std::vector<std::string> problems;
    auto data = readArmature(source, problems);
    if (!data) {
        log("armature %s: %s", fileName.c_str(), summarizeProblems(problems).c_str());
        return nullptr;
    }
    return std::make_shared<const ArmatureData>(std::move(*data));
}

}  // namespace engine
