#pragma once

#include <string>

namespace resources {

// A whole autoplayed play from a fresh install: the resident memory when each scene is asked
// for and once it has settled, the peak and the final figure. Windowed runs last as long as
// the headless play (in real time), or `windowSeconds` when above 0, and need a display
// (xvfb-run); the bare SDL window's peak is printed beside theirs. Returns the exit status.
int measurePlay(const std::string& binary, bool windowed, double windowSeconds);

}  // namespace resources
