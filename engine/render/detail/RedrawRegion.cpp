/*
 * Does the rectangle arithmetic for redrawing and keeps a region's rectangles few and apart. add
 * grows the new rectangle over those it meets before storing it, and falls back to a single box
 * when too many remain. addRegion passes another region's rectangles through add, and a region
 * that is already whole ignores further ones.
 */
#include "engine/render/detail/RedrawRegion.h"

#include <algorithm>

namespace engine {

bool overlapsOrTouches(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

PixelRect boxAround(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

PixelRect intersection(const PixelRect& rect, const PixelRect& bounds) {
    const int left = std::max(rect.x, bounds.x), top = std::max(rect.y, bounds.y);
    const int right = std::min(rect.x + rect.w, bounds.x + bounds.w);
    const int bottom = std::min(rect.y + rect.h, bounds.y + bounds.h);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

void RedrawRegion::add(PixelRect rect) {
    if (whole_ || rect.w <= 0 || rect.h <= 0) return;
    // A merged rectangle may reach others that it did not before: merge until none does.
    for (auto it = rects_.begin(); it != rects_.end();) {
        if (overlapsOrTouches(*it, rect)) {
            rect = boxAround(*it, rect);
            rects_.erase(it);
            // erase has invalidated the iterator, and the grown rectangle may now reach ones
            // already passed. Each merge removes a stored rectangle, so the restarts come to an
            // end.
            it = rects_.begin();
        } else {
            ++it;
        }
    }
    rects_.push_back(rect);
    // A fifth separate rectangle collapses the list into one box around all five.
    if (rects_.size() <= kMostRects) return;
    PixelRect all = rects_.front();
    for (const PixelRect& r : rects_) all = boxAround(all, r);
    rects_.assign(1, all);
}

void RedrawRegion::addRegion(const RedrawRegion& other) {
    if (other.whole_) {
        *this = whole();
        return;
    }
    for (const PixelRect& rect : other.rects_) add(rect);
}

}  // namespace engine
