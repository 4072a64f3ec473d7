#pragma once

#include <vector>

struct SDL_Vertex;

namespace engine {

// A rectangle of the current target in pixels (y down).
struct ClipBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Turns quads into the triangles that reach SDL_RenderGeometry, clipped on the CPU.
//
// SDL's software rasteriser (SDL 2.26) finds each pixel's texel with 32-bit products of a
// texel coordinate and the triangle's area: a large textured triangle (a background of 1280
// texels drawn 800 pixels wide, say) overflows them, so part of the picture comes from the
// wrong place, and for some positions SDL reads outside the texture and crashes. So every quad
// is clipped to the box (Sutherland-Hodgman, texture coordinates and colours interpolated), and
// a textured piece whose products could overflow is cut into smaller cells. Quads wholly inside
// and small enough go through untouched; quads wholly outside are dropped. The rest are cut as
// the two triangles SDL would draw, each piece going out as a fan.
//
// Vertices and indices are appended to the caller's storage, which is reused frame to frame.
class QuadClipper {
public:
    // The products overflow near 2^29 (texel coordinate times twice the triangle's area in
    // pixels); four times below that leaves room for SDL's sub-pixel rounding.
    static constexpr float kTexelAreaBudget = float(1 << 27);

    // quad: corners in order, already in pixels. maxTexel: the largest texel coordinate its
    // texture coordinates reach (0 for an untextured quad, which is never cut).
    static void append(const SDL_Vertex quad[4], float maxTexel, const ClipBox& box,
                       std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);
    // The same for a quad whose corners the caller has just written as the last four
    // vertices: they stay where they are when the quad goes through untouched (the common
    // case, with no copy), and make way for its pieces otherwise.
    static void appendLast(float maxTexel, const ClipBox& box, std::vector<SDL_Vertex>& vertices,
                           std::vector<int>& indices);
};

}  // namespace engine
