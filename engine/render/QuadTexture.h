#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

namespace engine {

class Texture;

// Where a quad's picture comes from: the texture coordinates of its corners and what the
// renderer needs to know of them. It depends only on the texture, the part shown and the
// flips, so a sprite that keeps those works it out once instead of every frame.
struct QuadTexture {
    Texture* texture = nullptr;  // null: nothing to draw
    Vec2 uv[4];                  // of the corners bl, br, tr, tl
    // The largest texel coordinate the corners reach (the clipper cuts big pieces by it).
    float maxTexel = 0;
    // The texels the quad shows across and down; 0 when the part does not start on a whole
    // texel, so the quad can never show them one to a pixel.
    Vec2 texels;

    // texRectPx: part of the texture in its design units (pixels of the 1x set), origin
    // top-left. A texture without size gives a QuadTexture that draws nothing.
    static QuadTexture of(Texture* texture, const Rect& texRectPx, bool flipX, bool flipY);
};

// Within a thousandth of a whole number.
bool isNearlyWhole(float v);

}  // namespace engine
