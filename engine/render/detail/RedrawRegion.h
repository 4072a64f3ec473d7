#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

// The parts of the screen a frame must draw again: a few rectangles that do not overlap
// (a pixel in two of them would be drawn twice), or the whole screen.
class RedrawRegion {
public:
    // More separate rectangles than this cost more in passes than they save in pixels: they
    // are merged into the box around them.
    static constexpr size_t kMostRects = 4;

    static RedrawRegion whole() {
        RedrawRegion region;
        region.whole_ = true;
        return region;
    }

    // Rectangles that overlap or touch one already in the region are merged with it.
    void add(PixelRect rect);
    void addRegion(const RedrawRegion& other);

    bool isWhole() const { return whole_; }
    bool isEmpty() const { return !whole_ && rects_.empty(); }
    // Whether it holds every pixel of a screen of that size.
    bool covers(PixelSize screen) const {
        if (whole_) return true;
        if (rects_.size() != 1) return false;
        const PixelRect& r = rects_.front();
        return r.x <= 0 && r.y <= 0 && r.x + r.w >= screen.w && r.y + r.h >= screen.h;
    }
    // Empty for the whole screen.
    const std::vector<PixelRect>& rects() const { return rects_; }
    void clear() {
        whole_ = false;
        rects_.clear();
    }

private:
    bool whole_ = false;
    std::vector<PixelRect> rects_;
};

// Whether two rectangles share a pixel or an edge.
bool overlapsOrTouches(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both.
PixelRect boxAround(const PixelRect& a, const PixelRect& b);
// The pixels of `rect` inside `bounds` (an empty rectangle when none).
PixelRect intersection(const PixelRect& rect, const PixelRect& bounds);

}  // namespace engine
