#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Reads the picture size from a PNG or JPEG header without decoding, so that oversized
// pictures are refused before any pixels are allocated. False when the data is neither.
bool peekImageSize(const uint8_t* data, size_t size, int& width, int& height);

}  // namespace engine
