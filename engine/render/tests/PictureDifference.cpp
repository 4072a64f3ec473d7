/*
 * Compares two RGBA pictures pixel by pixel to judge whether they show the same frame.
 * comparePictures marks the pixels that have no close match near their place in the other picture,
 * then counts the marks whose whole 3 x 3 block is marked; withinTolerance and describe work from
 * those totals alone. loadPicture fills the unpadded buffers that the comparisons index, and
 * differencePicture turns the same per-pixel measure into a grey image.
 */
#include "PictureDifference.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <SDL_image.h>

namespace engine::test {

namespace {

int largestChannelDifference(const uint8_t* a, const uint8_t* b) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
    return d;
}

// Whether any pixel of `other` within `reach` pixels of (x, y) is close to a's pixel there.
bool hasCloseNeighbour(const PixelBuffer& a, const PixelBuffer& other, int x, int y, int reach) {
    const uint8_t* p = &a.rgba[(size_t(y) * size_t(a.width) + size_t(x)) * 4];
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            int nx = x + dx, ny = y + dy;
            // At the border the window is cut to the picture: with a reach of 2, a corner pixel
            // has 9 candidates instead of 25.
            if (nx < 0 || ny < 0 || nx >= other.width || ny >= other.height) continue;
            const uint8_t* q = &other.rgba[(size_t(ny) * size_t(other.width) + size_t(nx)) * 4];
            if (largestChannelDifference(p, q) <= PictureDifference::kClose) return true;
        }
    }
    return false;
}

}  // namespace

bool PictureDifference::withinTolerance() const {
    // The 0.5% limit in whole numbers: 960 x 540 has 518400 pixels, so up to 2592 may differ in
    // areas. Two empty pictures fail.
    return sameSize && pixels > 0 && areas * 200 <= pixels;
}

std::string PictureDifference::describe() const {
    std::ostringstream text;
    if (!sameSize) return "the pictures differ in size";
    const double share = 100.0 / double(std::max<int64_t>(pixels, 1));
    text << areas << " of " << pixels << " pixels differ in areas (" << share * double(areas)
         << "%, 0.5% allowed); " << differing << " differ at all (" << share * double(differing)
         << "%), mean difference " << meanError;
    return text.str();
}

// Rounds the scale up before adding one, so a height of 541 already gives 2 + 1 = 3.
int reachForHeight(int frameHeight) { return (frameHeight + 539) / 540 + 1; }

PictureDifference comparePictures(const PixelBuffer& a, const PixelBuffer& b, int reach) {
    PictureDifference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
    if (!d.sameSize) return d;
    d.pixels = int64_t(a.width) * a.height;
    int64_t sum = 0;
    const int w = a.width, h = a.height;
    std::vector<uint8_t> differs(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * size_t(w) + size_t(x);
            int e = largestChannelDifference(&a.rgba[i * 4], &b.rgba[i * 4]);
            sum += e;
            // Both directions are needed: where only b has a thin line, a's background pixel finds
            // background nearby in b, but b's line pixel finds no match in a. The in-place test
            // comes first, so the windows are searched only for pixels that differ by more than
            // kClose.
            differs[i] = e > PictureDifference::kClose && (!hasCloseNeighbour(a, b, x, y, reach) ||
                                                           !hasCloseNeighbour(b, a, x, y, reach));
            d.differing += differs[i];
        }
    }
    // Border pixels lack eight neighbours and are left out. A marked 5 x 5 block counts 9, a line
    // two pixels wide counts 0.
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = differs[size_t(y + dy) * size_t(w) + size_t(x + dx)];
            d.areas += all;
        }
    }
    d.meanError = d.pixels ? double(sum) / double(d.pixels) : 0;
    return d;
}

bool loadPicture(const std::string& path, PixelBuffer& out) {
    out = PixelBuffer{};
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    // Copied row by row because a surface's pitch may be larger than its width times 4, while the
    // buffer has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w) * 4, out.rgba.data() + size_t(y) * size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

PixelBuffer differencePicture(const PixelBuffer& a, const PixelBuffer& b) {
    PixelBuffer out{a.width, a.height, std::vector<uint8_t>(a.rgba.size(), 255)};
    // Buffers of unequal size give an all-white picture.
    if (a.rgba.size() != b.rgba.size()) return out;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        // Four times the difference makes faint errors visible: 10 becomes 40, and from 64 on it
        // is full white. Alpha keeps its 255.
        uint8_t e = uint8_t(std::min(255, 4 * largestChannelDifference(&a.rgba[i], &b.rgba[i])));
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = e;
    }
    return out;
}

}  // namespace engine::test
