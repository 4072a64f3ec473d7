/*
 * Makes test pictures from code and reads pixels back for comparison. A pixel function fills an
 * RGBA surface, which SDL_image saves into a temporary directory; the file's bytes are then read
 * back, so tests get real encoded data in memory. writeFile puts such bytes, whole or altered, at
 * a path the test chooses.
 */
#include "TestPictures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <SDL_image.h>
#include <zlib.h>

namespace engine::test {

// The caller owns the result and frees it with SDL_FreeSurface.
SDL_Surface* makeSurface(int w, int h, const PixelFn& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, not 4 * w, because SDL may pad them.
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            Color4B c = pixel(x, y);
            uint8_t* p = row + 4 * x;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return s;
}

static std::vector<uint8_t> readBack(const std::string& path) {
    std::vector<uint8_t> data;
    FILE* f = std::fopen(path.c_str(), "rb");
    // An int, so that EOF stays distinct from the byte 0xFF.
    int c;
    while (f && (c = std::fgetc(f)) != EOF) data.push_back(uint8_t(c));
    if (f) std::fclose(f);
    return data;
}

std::vector<uint8_t> pngBytes(int w, int h, const PixelFn& pixel) {
    TempDir dir;
    SDL_Surface* s = makeSurface(w, h, pixel);
    IMG_SavePNG(s, dir.file("p.png").c_str());
    SDL_FreeSurface(s);
    return readBack(dir.file("p.png"));
}

std::vector<uint8_t> jpegBytes(int w, int h, Color4B colour) {
    TempDir dir;
    SDL_Surface* s = makeSurface(w, h, [&](int, int) { return colour; });
    // JPEG has no alpha channel, so the alpha of `colour` is dropped here.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    IMG_SaveJPG(rgb, dir.file("p.jpg").c_str(), 95);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    return readBack(dir.file("p.jpg"));
}

std::vector<uint8_t> gzipBytes(const std::vector<uint8_t>& data) {
    z_stream z{};
    // Adding 16 to the window bits asks zlib for a gzip header and trailer instead of its own
    // wrapper.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case, so the single Z_FINISH call below has room for the whole
    // stream.
    std::vector<uint8_t> out(deflateBound(&z, data.size()) + 64);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

Color4B pixelAt(SDL_Surface* surface, int x, int y) {
    // Converting to a copy gives R, G, B, A byte order whatever the source format and leaves
    // `surface` untouched.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    const uint8_t* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + 4 * x;
    Color4B c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
}

bool near(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace engine::test
