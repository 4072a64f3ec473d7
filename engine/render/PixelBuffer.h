#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// RGBA pixels read back from a target, rows from the top.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // x, y from the top-left; no bounds check.
    Color4B at(int x, int y) const {
        const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace engine
