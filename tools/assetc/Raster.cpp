/*
 * Draws by inverse mapping: each destination pixel in the mapped rectangle's bounding box is
 * traced back to one source pixel and blended in. Pixels are addressed as four bytes with alpha
 * last, so both surfaces must be RGBA32.
 */
#include "tools/assetc/Raster.h"

#include <algorithm>
#include <cmath>

namespace assetc {

void drawTransformed(SDL_Surface* src, const SDL_Rect& from, const Affine& m, SDL_Surface* dst,
                     int opacity) {
    // Without an inverse no destination pixel can be traced back.
    if (!m.invertible() || from.w <= 0 || from.h <= 0 || opacity <= 0) return;
    // Bounding box of the mapped rectangle, clipped to dst.
    double xs[4], ys[4];
    const double cx[4] = {0, double(from.w), 0, double(from.w)};
    const double cy[4] = {0, 0, double(from.h), double(from.h)};
    for (int i = 0; i < 4; ++i) m.apply(cx[i], cy[i], xs[i], ys[i]);
    int x0 = std::max(0, int(std::floor(*std::min_element(xs, xs + 4))));
    int x1 = std::min(dst->w, int(std::ceil(*std::max_element(xs, xs + 4))));
    int y0 = std::max(0, int(std::floor(*std::min_element(ys, ys + 4))));
    int y1 = std::min(dst->h, int(std::ceil(*std::max_element(ys, ys + 4))));
    Affine inv = m.inverse();
    for (int y = y0; y < y1; ++y) {
        Uint8* row = static_cast<Uint8*>(dst->pixels) + y * dst->pitch;
        for (int x = x0; x < x1; ++x) {
            double u, v;
            // Sampling at the pixel's centre makes a whole-pixel shift hit each source pixel
            // exactly once.
            inv.apply(x + 0.5, y + 0.5, u, v);
            // A rotated rectangle does not fill its bounding box; the corners outside it are
            // dropped here.
            if (u < 0 || v < 0 || u >= from.w || v >= from.h) continue;
            const Uint8* s = static_cast<const Uint8*>(src->pixels) +
                             (from.y + int(v)) * src->pitch + (from.x + int(u)) * 4;
            int alpha = s[3] * opacity / 255;
            if (alpha == 0) continue;
            Uint8* p = row + x * 4;
            // Integer blend: source 200 with alpha 64 over 100 gives (200 * 64 + 100 * 191) / 255
            // = 125.
            for (int k = 0; k < 3; ++k) p[k] = Uint8((s[k] * alpha + p[k] * (255 - alpha)) / 255);
            p[3] = Uint8(alpha + p[3] * (255 - alpha) / 255);
        }
    }
}

void fillChecker(SDL_Surface* dst) {
    for (int y = 0; y < dst->h; ++y) {
        Uint8* row = static_cast<Uint8*>(dst->pixels) + y * dst->pitch;
        for (int x = 0; x < dst->w; ++x) {
            // Squares of 8 pixels: x = 0 gives 250, x = 8 gives 236 in the first row.
            Uint8 g = ((x / 8 + y / 8) % 2) ? 236 : 250;
            Uint8* p = row + x * 4;
            p[0] = p[1] = p[2] = g;
            p[3] = 255;
        }
    }
}

void blendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    drawTransformed(src, SDL_Rect{0, 0, src->w, src->h}, Affine::translate(x, y), dst);
}

}  // namespace assetc
