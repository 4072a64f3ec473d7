/*
 * Places rectangles in rows, tallest first, and retries with wider rows until the sheet fits. Only
 * positions are computed; no pixels are touched.
 */
#include "tools/assetc/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetc {

namespace {

// Packs into rows no wider than `limit`; returns the used size.
PackResult shelfPack(const std::vector<PackRect>& sizes, const std::vector<size_t>& order,
                     int padding, int limit) {
    PackResult r;
    r.rects = sizes;
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        PackRect& p = r.rects[i];
        // The test on x keeps a row from being closed while still empty.
        if (x > 0 && x + p.width > limit) {
            y += rowHeight + padding;
            x = 0;
            rowHeight = 0;
        }
        p.x = x;
        p.y = y;
        x += p.width + padding;
        rowHeight = std::max(rowHeight, p.height);
        // The used size leaves out the padding after the last frame.
        r.width = std::max(r.width, p.x + p.width);
        r.height = std::max(r.height, p.y + p.height);
    }
    return r;
}

}  // namespace

std::optional<PackResult> packRects(const std::vector<PackRect>& sizes, int padding, int maxSide) {
    // No frames still give a 1 x 1 sheet, a size a surface can be made with.
    if (sizes.empty()) return PackResult{1, 1, {}};
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });
    double area = 0;
    int widest = 0;
    for (const auto& s : sizes) {
        if (s.width <= 0 || s.height <= 0) return std::nullopt;
        area += double(s.width + padding) * (s.height + padding);
        widest = std::max(widest, s.width);
    }
    // Aim for a roughly square sheet; widen until it fits the height limit.
    int limit = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area))));
    while (limit <= maxSide) {
        PackResult r = shelfPack(sizes, order, padding, limit);
        if (r.height <= maxSide && r.width <= maxSide) return r;
        // Grows by about a quarter: 100, 126, 158. The added 1 guarantees progress for tiny
        // limits.
        limit = limit + limit / 4 + 1;
    }
    return std::nullopt;
}

}  // namespace assetc
