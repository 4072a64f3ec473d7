#pragma once

#include <string>
#include <vector>

namespace resources {

// CPU time and peak resident memory of `seconds` in a window, per scene (run it under
// xvfb-run where there is no display). Returns 0 when every run ended cleanly.
int measureWindowCost(const std::string& binary, const std::vector<std::string>& scenes,
                      double seconds);

}  // namespace resources
