#pragma once

#include <optional>
#include <vector>

namespace assetc {

struct PackRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct PackResult {
    int width = 0, height = 0;
    std::vector<PackRect> rects;  // same order as the sizes given
};

// Shelf packing: tallest first, rows filled left to right, `padding` pixels between
// neighbours so filtering never bleeds one frame into the next. Returns nothing when the
// frames do not fit in maxSide x maxSide.
std::optional<PackResult> packRects(const std::vector<PackRect>& sizes, int padding = 2,
                                    int maxSide = 4096);

}  // namespace assetc
