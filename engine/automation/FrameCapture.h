#pragma once

#include <string>

namespace engine {

// Draws the running scene as it stands, without moving time, and writes it as a PNG: into a
// temporary file beside the target, renamed over it when whole, never through a symbolic
// link or into a fifo or device (replaceFileWith). False (logged, the reason also in SDL's
// error) without a view or when the file cannot be written; the old file is then kept.
bool captureFrame(const std::string& pngPath);

}  // namespace engine
