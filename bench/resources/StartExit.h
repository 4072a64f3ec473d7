#pragma once

#include <string>

namespace resources {

// Start (spawn to the answer of the first command) and exit (quit to the process gone) of
// `--headless --control`, and of `--scene NAME` for every scene the binary knows, each the
// median and the slowest of `runs` runs from a fresh install. Returns 0 when every run
// answered and exited cleanly.
int measureStartExit(const std::string& binary, int runs);

}  // namespace resources
