#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/platform/ImageFormat.h"

namespace engine {

// Reads the picture size from a PNG or JPEG header without decoding, so that oversized
// pictures are refused before any pixels are allocated. `format` says which of the two the
// data is. False when the data is neither.
bool peekImageSize(const uint8_t* data, size_t size, ImageFormat& format, int& width, int& height);

// Whether every chunk of a PNG lies inside the data, up to its end chunk. The decoder reads
// past the end of the data without noticing, so a chunk claiming two gigabytes in a
// 200-byte file would keep it checksumming nothing for minutes.
bool pngChunksInside(const uint8_t* data, size_t size);

}  // namespace engine
