#pragma once

#include <string>

namespace resources {

// The work time of every frame of an autoplayed play in a window, `seconds` long, beside the
// same of a bare SDL window drawing one picture (frame_peer), `rounds` times in turns; then
// the frames where each scene of the play was entered. Under xvfb-run without a display.
// Returns 0 when every run ended cleanly.
int measureFrameTimes(const std::string& binary, double seconds, int rounds);

}  // namespace resources
