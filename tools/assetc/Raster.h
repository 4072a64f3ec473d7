#pragma once

#include "tools/assetc/Affine.h"
#include "tools/assetc/Surface.h"

namespace assetc {

// Draws the `from` rectangle of src onto dst through `m`, which maps src pixel coordinates
// (relative to the rectangle's corner) to dst pixel coordinates. Alpha-blended, nearest
// sample, with an extra opacity 0..255.
void drawTransformed(SDL_Surface* src, const SDL_Rect& from, const Affine& m, SDL_Surface* dst,
                     int opacity = 255);

// A light checkerboard, so transparent parts of a thumbnail show.
void fillChecker(SDL_Surface* dst);

// Blends src over dst at (x, y).
void blendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y);

}  // namespace assetc
