/*
 * Sizes and axis-aligned rectangles as small value types, with edges derived from origin and size
 * on each call. The rectangle operations work on those edges and expect width and height not to be
 * negative. Equality compares floats exactly, without tolerance.
 */
#pragma once

#include <algorithm>

#include "engine/math/Vec2.h"

namespace engine {

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

// Axis-aligned rectangle with its origin at the bottom-left corner (y grows upwards).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }

    // Edges count as inside, so a tap exactly on a border still hits.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // True unless the two are apart on some axis. Touching edges count, so x ranges 0..10 and
    // 10..20 intersect if the y ranges do.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(r.minX() > maxX() || r.maxX() < minX() || r.minY() > maxY() || r.maxY() < minY());
    }
    // The smallest box around both. An empty rectangle still counts through its origin: a default
    // one joined with (10, 10, 5, 5) gives (0, 0, 15, 15).
    Rect unionWith(const Rect& r) const {
        float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
        float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
