#pragma once

#include <string>
#include <vector>

namespace engine {

// The problems of a refused file as one log line: the first few, and how many more there are.
std::string summarizeProblems(const std::vector<std::string>& problems);

}  // namespace engine
