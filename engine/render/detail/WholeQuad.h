#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL_render.h>

#include "engine/render/QuadClipper.h"

namespace engine {

// The clipper's common case, here to be inlined where quads are queued: a quad wholly inside
// the box and within the budget, with four distinct corners in turn, goes out as it came, its
// corners and the two triangles SDL would draw, which is what the clipper's general path gives
// such a quad, without building polygons.
inline bool goesThroughWhole(const SDL_Vertex quad[4], float maxTexel, const ClipBox& box) {
    const SDL_FPoint &p0 = quad[0].position, &p1 = quad[1].position, &p2 = quad[2].position,
                     &p3 = quad[3].position;
    auto same = [](const SDL_FPoint& a, const SDL_FPoint& b) { return a.x == b.x && a.y == b.y; };
    if (same(p0, p1) || same(p1, p2) || same(p2, p3)) return false;
    const float left = std::min(std::min(p0.x, p1.x), std::min(p2.x, p3.x));
    const float right = std::max(std::max(p0.x, p1.x), std::max(p2.x, p3.x));
    const float top = std::min(std::min(p0.y, p1.y), std::min(p2.y, p3.y));
    const float bottom = std::max(std::max(p0.y, p1.y), std::max(p2.y, p3.y));
    if (left < box.left || right > box.right || top < box.top || bottom > box.bottom) return false;
    // Twice the area, summed as the clipper's area() does.
    float twice = 0;
    twice += p0.x * p1.y - p1.x * p0.y;
    twice += p1.x * p2.y - p2.x * p1.y;
    twice += p2.x * p3.y - p3.x * p2.y;
    twice += p3.x * p0.y - p0.x * p3.y;
    return std::abs(twice) * maxTexel <= QuadClipper::kTexelAreaBudget;
}

// The two triangles of the quad whose corners start at vertex `base`.
inline void appendWholeQuadIndices(int base, std::vector<int>& indices) {
    for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(base + corner);
}

}  // namespace engine
