#pragma once

#include <string>

namespace engine {

// Draws the running scene as it stands, without moving time, and writes it as a PNG.
// False (logged) without a view or when the file cannot be written.
bool captureFrame(const std::string& pngPath);

}  // namespace engine
