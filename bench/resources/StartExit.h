#pragma once

#include <string>

namespace resources {

// Start (spawn to the answer of the first command) and exit (quit to the process gone) of
// `--headless --control` against a bare SDL program's, their runs taking turns, and with
// `eachScene` of `--scene NAME` for every scene the binary knows, each the median (and the
// slowest) of `runs` runs from a fresh install. Returns 0 when every run answered and exited
// cleanly.
int measureStartExit(const std::string& binary, int runs, bool eachScene);

}  // namespace resources
