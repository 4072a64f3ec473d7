#include "engine/render/QuadClipper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A quad cut by the four box edges and then by the cell lines of its strip and row never has
// more than twelve corners.
constexpr int kMaxCorners = 16;

struct Polygon {
    SDL_Vertex corners[kMaxCorners];
    int count = 0;

    void add(const SDL_Vertex& v) {
        if (count < kMaxCorners) corners[count++] = v;
    }
};

enum class Axis { X, Y };
enum class Keep { Below, Above };  // the side of the line that stays

float along(const SDL_Vertex& v, Axis axis) {
    return axis == Axis::X ? v.position.x : v.position.y;
}

uint8_t mix(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
}

// Where the edge a -> b crosses the line. Both sides of a cut compute it from the same edge in
// the same direction, and the cut coordinate is set exactly, so neighbouring pieces share their
// edge to the bit and SDL leaves no seam between them.
SDL_Vertex crossing(const SDL_Vertex& a, const SDL_Vertex& b, Axis axis, float line) {
    float t = (line - along(a, axis)) / (along(b, axis) - along(a, axis));
    SDL_Vertex v;
    v.position = {a.position.x + (b.position.x - a.position.x) * t,
                  a.position.y + (b.position.y - a.position.y) * t};
    (axis == Axis::X ? v.position.x : v.position.y) = line;
    v.color = {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t),
               mix(a.color.b, b.color.b, t), mix(a.color.a, b.color.a, t)};
    v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    return v;
}

Polygon clip(const Polygon& in, Axis axis, float line, Keep keep) {
    auto inside = [&](const SDL_Vertex& v) {
        return keep == Keep::Below ? along(v, axis) <= line : along(v, axis) >= line;
    };
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const SDL_Vertex& previous = in.corners[(i + in.count - 1) % in.count];
        const SDL_Vertex& current = in.corners[i];
        bool currentInside = inside(current);
        if (currentInside != inside(previous)) out.add(crossing(previous, current, axis, line));
        if (currentInside) out.add(current);
    }
    return out;
}

Polygon clipToBox(Polygon p, const ClipBox& box) {
    p = clip(p, Axis::X, box.left, Keep::Above);
    p = clip(p, Axis::X, box.right, Keep::Below);
    p = clip(p, Axis::Y, box.top, Keep::Above);
    return clip(p, Axis::Y, box.bottom, Keep::Below);
}

float area(const Polygon& p) {
    float twice = 0;
    for (int i = 0; i < p.count; ++i) {
        const SDL_FPoint& a = p.corners[i].position;
        const SDL_FPoint& b = p.corners[(i + 1) % p.count].position;
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

bool withinBudget(const Polygon& p, float maxTexel) {
    return 2 * area(p) * maxTexel <= QuadClipper::kTexelAreaBudget;
}

void extent(const Polygon& p, Axis axis, float& low, float& high) {
    low = high = along(p.corners[0], axis);
    for (int i = 1; i < p.count; ++i) {
        low = std::min(low, along(p.corners[i], axis));
        high = std::max(high, along(p.corners[i], axis));
    }
}

void appendFan(const Polygon& p, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    if (p.count < 3) return;
    int base = int(vertices.size());
    vertices.insert(vertices.end(), p.corners, p.corners + p.count);
    for (int k = 1; k + 1 < p.count; ++k) {
        indices.push_back(base);
        indices.push_back(base + k);
        indices.push_back(base + k + 1);
    }
}

// Calls emit with the slices of p between the grid lines at multiples of `step` pixels. Each
// slice is cut from what the previous cut left, so two neighbours share the same crossing
// points; whole-pixel lines on one grid for every strip leave SDL no T-junction or pixel
// centre on a seam, which would open gaps.
template <typename Emit>
void slice(const Polygon& p, Axis axis, float step, Emit&& emit) {
    float low, high;
    extent(p, axis, low, high);
    Polygon rest = p;
    for (float k = std::floor(low / step) + 1; k * step < high; ++k) {
        emit(clip(rest, axis, k * step, Keep::Below));
        rest = clip(rest, axis, k * step, Keep::Above);
    }
    emit(rest);
}

}  // namespace

void QuadClipper::append(const SDL_Vertex quad[4], float maxTexel, const ClipBox& box,
                         std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    Polygon p;
    for (int i = 0; i < 4; ++i) p.add(quad[i]);
    float left, right, top, bottom;
    extent(p, Axis::X, left, right);
    extent(p, Axis::Y, top, bottom);
    if (right <= box.left || left >= box.right || bottom <= box.top || top >= box.bottom) return;
    bool inside = left >= box.left && right <= box.right && top >= box.top && bottom <= box.bottom;
    if (!inside) p = clipToBox(p, box);
    if (p.count < 3) return;
    if (withinBudget(p, maxTexel)) {
        appendFan(p, vertices, indices);
        return;
    }
    // Square cells whose area keeps every triangle in them within the budget.
    const float side = std::max(1.f, std::floor(std::sqrt(kTexelAreaBudget / (2 * maxTexel))));
    slice(p, Axis::X, side, [&](const Polygon& strip) {
        if (strip.count < 3) return;
        slice(strip, Axis::Y, side,
              [&](const Polygon& cell) { appendFan(cell, vertices, indices); });
    });
}

}  // namespace engine
