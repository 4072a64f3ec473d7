/*
 * Encodes a pixel buffer into a PNG file through libpng. writeFastPng checks the buffer, opens the
 * file and owns the libpng structs, while encode makes the writing calls. A libpng error during
 * those calls leaves its message in the caller's string and jumps back into encode, which returns
 * false, so the structs and the file are still released in one place.
 */
#include "engine/render/PngWriter.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <png.h>

namespace engine {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// libpng requires that its error handler never returns, hence the jump to the setjmp in encode.
void onError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

// Everything libpng may jump out of lives here, with no object that needs destroying.
bool encode(png_structp png, png_infop info, FILE* file, const PixelBuffer& pixels) {
    // setjmp returns 0 on the first pass and 1 when onError jumps back here.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, png_uint_32(pixels.width), png_uint_32(pixels.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const size_t stride = size_t(pixels.width) * 4;
    for (int y = 0; y < pixels.height; ++y)
        png_write_row(png, pixels.rgba.data() + size_t(y) * stride);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writeFastPng(const std::string& path, const PixelBuffer& pixels, std::string& error) {
    // encode computes row pointers without checking them, so the size must match exactly: 2 x 3
    // pixels need 24 bytes.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != size_t(pixels.width) * size_t(pixels.height) * 4) {
        error = "no pixels";
        return false;
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) error = "out of memory";
    bool ok = info && encode(png, info, file.get(), pixels);
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // A full disk shows only when the buffered bytes go out: the close has the last word.
    ok = std::fclose(file.release()) == 0 && ok;
    if (ok) return true;
    if (error.empty()) error = std::string("cannot write the file: ") + std::strerror(errno);
    return false;
}

}  // namespace engine
