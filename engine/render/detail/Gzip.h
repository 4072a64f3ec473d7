#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

bool isGzip(const uint8_t* data, size_t size);
// Inflates a gzip stream; false when it is broken or would grow beyond maxSize bytes.
bool inflateGzip(const uint8_t* data, size_t size, size_t maxSize, std::vector<uint8_t>& out);

}  // namespace engine
