#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/ImageFormat.h"

namespace engine {

// Reads the picture size from a PNG or JPEG header without decoding, so that oversized
// pictures are refused before any pixels are allocated. `format` says which of the two the
// data is. False when the data is neither.
bool peekImageSize(const uint8_t* data, size_t size, ImageFormat& format, int& width, int& height);

}  // namespace engine
