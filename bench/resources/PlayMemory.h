#pragma once

#include <string>

namespace resources {

// A whole autoplayed play from a fresh install: the resident memory when each scene is asked
// for and once it has settled, the peak and the final figure. Windowed runs last as long as
// the headless play (in real time) and need a display (xvfb-run). Returns the exit status.
int measurePlay(const std::string& binary, bool windowed);

}  // namespace resources
