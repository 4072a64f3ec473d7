#include "engine/render/QuadClipper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL_render.h>

#include "engine/render/detail/WholeQuad.h"

namespace engine {

namespace {

// A triangle cut by the four box edges and then by the cell lines of its strip and row never
// has more than eleven corners.
constexpr int kMaxCorners = 16;

struct Polygon {
    SDL_Vertex corners[kMaxCorners];
    int count = 0;

    // A corner on a cut line comes out twice; the copy would only make empty triangles.
    void add(const SDL_Vertex& v) {
        if (count > 0 && samePlace(corners[count - 1], v)) return;
        if (count < kMaxCorners) corners[count++] = v;
    }
    void close() {
        if (count > 1 && samePlace(corners[count - 1], corners[0])) --count;
    }
    static bool samePlace(const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y;
    }
};

// The two triangles SDL would draw the quad as.
constexpr int kFirstTriangle[3] = {0, 1, 2}, kSecondTriangle[3] = {0, 2, 3};

enum class Axis { X, Y };
enum class Keep { Below, Above };  // the side of the line that stays

float along(const SDL_Vertex& v, Axis axis) {
    return axis == Axis::X ? v.position.x : v.position.y;
}

uint8_t mix(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
}

// Where the edge between a and b crosses the line. It is worked out from the same end
// whichever way round the edge is walked, and the cut coordinate is set exactly: two quads
// sharing an edge (the strips of a page turn) and the two sides of a cut then get the same
// point to the bit, and SDL leaves no seam between them.
SDL_Vertex crossing(const SDL_Vertex& first, const SDL_Vertex& second, Axis axis, float line) {
    bool swap = second.position.x < first.position.x ||
                (second.position.x == first.position.x && second.position.y < first.position.y);
    const SDL_Vertex& a = swap ? second : first;
    const SDL_Vertex& b = swap ? first : second;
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
    out.close();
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

// The fan starts at the corner nearest the quad's first one, so a clipped quad keeps the
// diagonal it came with: SDL's rasteriser leaves a column of pixels between two neighbouring
// rectangles (page strips, tiles) split along the other diagonal.
void appendFan(const Polygon& p, SDL_FPoint first, std::vector<SDL_Vertex>& vertices,
               std::vector<int>& indices) {
    if (p.count < 3) return;
    int start = 0;
    float nearest = INFINITY;
    for (int i = 0; i < p.count; ++i) {
        float dx = p.corners[i].position.x - first.x, dy = p.corners[i].position.y - first.y;
        if (dx * dx + dy * dy < nearest) nearest = dx * dx + dy * dy, start = i;
    }
    int base = int(vertices.size());
    for (int i = 0; i < p.count; ++i) vertices.push_back(p.corners[(start + i) % p.count]);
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

void appendPieces(const SDL_Vertex quad[4], float maxTexel, const ClipBox& box,
                  std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    Polygon whole;
    for (int i = 0; i < 4; ++i) whole.add(quad[i]);
    float left, right, top, bottom;
    extent(whole, Axis::X, left, right);
    extent(whole, Axis::Y, top, bottom);
    if (right <= box.left || left >= box.right || bottom <= box.top || top >= box.bottom) return;
    bool inside = left >= box.left && right <= box.right && top >= box.top && bottom <= box.bottom;
    const SDL_FPoint first = quad[0].position;
    if (inside && withinBudget(whole, maxTexel)) {
        appendFan(whole, first, vertices, indices);
        return;
    }
    // Each triangle on its own: a quad need not be a parallelogram (the strips of a page turn
    // are not), and only within a triangle does the texture map linearly, so any piece of a
    // triangle shows exactly the texels the whole one would.
    const float side =
        std::max(1.f, std::floor(std::sqrt(QuadClipper::kTexelAreaBudget / (2 * maxTexel))));
    for (const int* corner : {kFirstTriangle, kSecondTriangle}) {
        Polygon p;
        for (int i = 0; i < 3; ++i) p.add(quad[corner[i]]);
        if (!inside) p = clipToBox(p, box);
        if (p.count < 3) continue;
        if (withinBudget(p, maxTexel)) {
            appendFan(p, first, vertices, indices);
            continue;
        }
        // Square cells whose area keeps every triangle in them within the budget.
        slice(p, Axis::X, side, [&](const Polygon& strip) {
            if (strip.count < 3) return;
            slice(strip, Axis::Y, side,
                  [&](const Polygon& cell) { appendFan(cell, first, vertices, indices); });
        });
    }
}

}  // namespace

void QuadClipper::append(const SDL_Vertex quad[4], float maxTexel, const ClipBox& box,
                         std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    if (goesThroughWhole(quad, maxTexel, box)) {
        const int base = int(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back(quad[i]);
        appendWholeQuadIndices(base, indices);
        return;
    }
    appendPieces(quad, maxTexel, box, vertices, indices);
}

void QuadClipper::appendLast(float maxTexel, const ClipBox& box, std::vector<SDL_Vertex>& vertices,
                             std::vector<int>& indices) {
    const size_t at = vertices.size() - 4;
    if (goesThroughWhole(&vertices[at], maxTexel, box)) {
        appendWholeQuadIndices(int(at), indices);
        return;
    }
    SDL_Vertex quad[4];
    std::copy(&vertices[at], &vertices[at] + 4, quad);
    vertices.resize(at);
    appendPieces(quad, maxTexel, box, vertices, indices);
}

}  // namespace engine
