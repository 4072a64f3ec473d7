/*
 * Turns a part of a texture into corner coordinates and the texel figures the renderer uses for
 * cutting and for choosing nearest or linear scaling.
 */
#include "engine/render/QuadTexture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {

bool isNearlyWhole(float v) { return std::abs(v - std::round(v)) < 1e-3f; }

QuadTexture QuadTexture::of(Texture* tex, const Rect& texRectPx, bool flipX, bool flipY) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return {};
    QuadTexture q;
    q.texture = tex;
    float w = float(tex->width()), h = float(tex->height());
    float u0 = texRectPx.origin.x / w, u1 = (texRectPx.origin.x + texRectPx.size.width) / w;
    float v0 = texRectPx.origin.y / h, v1 = (texRectPx.origin.y + texRectPx.size.height) / h;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Corners run bl, br, tr, tl while v grows downwards, so the bottom pair takes v1.
    q.uv[0] = {u0, v1}, q.uv[1] = {u1, v1}, q.uv[2] = {u1, v0}, q.uv[3] = {u0, v0};
    const float pw = float(tex->pixelWidth()), ph = float(tex->pixelHeight());
    q.maxTexel = std::max(std::max(std::abs(u0), std::abs(u1)) * pw,
                          std::max(std::abs(v0), std::abs(v1)) * ph);
    // After a flip u0 may exceed u1, so min finds the true start. With two texels per design unit,
    // x = 10.5 starts on texel 21, but 10.25 gives 20.5 and texels stays 0.
    const float left = std::min(u0, u1) * pw, top = std::min(v0, v1) * ph;
    if (isNearlyWhole(left) && isNearlyWhole(top))
        q.texels = {std::abs(u1 - u0) * pw, std::abs(v1 - v0) * ph};
    return q;
}

}  // namespace engine
