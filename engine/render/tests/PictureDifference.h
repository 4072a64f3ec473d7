#pragma once

#include <cstdint>
#include <string>

#include "engine/render/PixelBuffer.h"

namespace engine::test {

// How far two pictures of one frame, drawn by different renderers, lie apart. The renderers
// sample differently (SDL's software triangles take the nearest texel and are up to a texel
// off, OpenGL filters), so the outlines of the art differ by a texel everywhere. So a pixel
// counts as different only when no pixel near it in the other picture (within `reach`
// pixels, either way round) is close in colour, and only where the pixels around it differ
// too: the
// remaining sampling noise runs in lines a pixel or two wide along outlines, while a wrong
// part of a picture, a gap or a doubled drawing differs over areas.
struct PictureDifference {
    bool sameSize = false;
    int64_t pixels = 0;
    int64_t differing = 0;  // pixels with no close neighbour in the other picture
    int64_t areas = 0;      // differing pixels whose eight neighbours all differ too
    double meanError = 0;   // of the largest channel difference per pixel, in place

    static constexpr int kClose = 48;

    bool withinTolerance() const;
    std::string describe() const;
};

// How far apart the two renderers may put one texel: the game's art is drawn for a screen
// 540 high, so a texel covers frameHeight / 540 pixels, and SDL's software triangles may take
// the texel next to the right one (2 at 960 x 540, 3 at 2400 x 1080).
int reachForHeight(int frameHeight);
PictureDifference comparePictures(const PixelBuffer& a, const PixelBuffer& b, int reach);
// False (and an empty buffer) when the file is missing or no picture.
bool loadPicture(const std::string& path, PixelBuffer& out);
// Black where the two agree, brighter where they differ: to look at a failure.
PixelBuffer differencePicture(const PixelBuffer& a, const PixelBuffer& b);

}  // namespace engine::test
