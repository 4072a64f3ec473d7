/*
 * Turns PNG or JPEG bytes, optionally gzipped, into one RGBA32 surface owned by the Image. The
 * file and memory entry points all end in decodeOrSay(), which inflates, reads the size from the
 * header, checks it against the limits and only then runs the decoder. A failure leaves the image
 * empty and puts its reason in a string, which decode() logs and decodeWithin() hands to its
 * caller. path_ has to be set or cleared before decoding, because the messages name the picture by
 * it.
 */
#include "engine/render/Image.h"

#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/detail/Gzip.h"
#include "engine/render/detail/ImageHeader.h"

namespace engine {

namespace {

// Compressed pictures larger than this are not pictures we ship.
constexpr size_t kMaxInflatedBytes = 128u * 1024 * 1024;

// The product is taken in 64 bits: 65536 x 65536 would overflow an int before it could be compared
// with maxPixels.
bool sizeAllowed(int w, int h, const ImageLimits& limits) {
    return w > 0 && h > 0 && w <= limits.maxSide && h <= limits.maxSide &&
           int64_t(w) * h <= limits.maxPixels;
}

std::string sizeRefusal(const char* what, int w, int h) {
    return "refused " + std::string(what) + ": " + std::to_string(w) + " x " + std::to_string(h) +
           " is empty or above the size limit";
}

// Transparency can come from an alpha channel, a colour key or a palette entry that is not fully
// opaque, so an indexed picture needs its colours looked through.
bool carriesTransparency(SDL_Surface* s) {
    if (SDL_ISPIXELFORMAT_ALPHA(s->format->format) || SDL_HasColorKey(s)) return true;
    if (SDL_Palette* palette = s->format->palette) {
        for (int i = 0; i < palette->ncolors; ++i)
            if (palette->colors[i].a != 255) return true;
    }
    return false;
}

const char* formatName(ImageFormat format) {
    if (format == ImageFormat::Png) return "PNG";
    return format == ImageFormat::Jpeg ? "JPEG" : "PNG or JPEG";
}

// What a file's ending promises; Auto for endings that promise nothing.
ImageFormat formatOfName(const std::string& path) {
    // Only all-lower and all-upper endings count; a name such as "a.Png" yields Auto.
    auto endsWith = [&path](const char* ending) { return path.ends_with(ending); };
    if (endsWith(".png") || endsWith(".PNG")) return ImageFormat::Png;
    if (endsWith(".jpg") || endsWith(".jpeg") || endsWith(".JPG") || endsWith(".JPEG"))
        return ImageFormat::Jpeg;
    return ImageFormat::Auto;
}

// Only the two formats whose size is read from the header first: a decoder chosen by
// content (BMP, PNM, SVG...) would allocate whatever its header claims before any check.
SDL_Surface* runDecoder(const uint8_t* data, size_t size, ImageFormat format) {
    // SDL takes the length as an int, so a larger size must be turned away before the cast below.
    if (size > size_t(INT32_MAX) || format == ImageFormat::Auto) return nullptr;
    // The stream reads the caller's bytes in place, so they must stay alive until the decoder
    // returns. The IMG_Load calls used here leave the stream open, hence the explicit close.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    SDL_Surface* surface = format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    return surface;
}

}  // namespace

Image::~Image() { clear(); }

void Image::clear() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    hasAlpha_ = false;
}

int Image::width() const { return surface_ ? surface_->w : 0; }
int Image::height() const { return surface_ ? surface_->h : 0; }

bool Image::initWithFile(const std::string& name) {
    FileUtils& files = FileUtils::instance();
    std::string fullPath = files.fullPathForFilename(name);
    if (fullPath.empty()) {
        clear();
        log("Image: file not found: %s", name.c_str());
        return false;
    }
    std::vector<uint8_t> data = files.getDataFromFile(fullPath);
    path_ = fullPath;
    if (data.empty()) {
        clear();
        return false;  // the file layer has logged it
    }
    // The format FileUtils gives for the file wins over its ending. If both say Auto, either
    // format is accepted.
    ImageFormat format = files.imageFormatFor(fullPath);
    if (format == ImageFormat::Auto) format = formatOfName(fullPath);
    return decode(data.data(), data.size(), format);
}

bool Image::initWithData(const uint8_t* data, size_t size, ImageFormat format) {
    path_.clear();
    return decode(data, size, format);
}

bool Image::decode(const uint8_t* data, size_t size, ImageFormat format) {
    std::string why;
    if (decodeOrSay(data, size, format, ImageLimits{}, why)) return true;
    log("Image: %s", why.c_str());
    return false;
}

bool Image::decodeWithin(const uint8_t* data, size_t size, ImageFormat format,
                         const ImageLimits& limits, std::string& why) {
    path_.clear();
    return decodeOrSay(data, size, format, limits, why);
}

bool Image::decodeOrSay(const uint8_t* data, size_t size, ImageFormat format,
                        const ImageLimits& limits, std::string& why) {
    // The old picture goes first, so every early return below leaves the image empty.
    clear();
    const char* what = path_.empty() ? "<memory>" : path_.c_str();
    if (!data || size == 0) {
        why = std::string("no data: ") + what;
        return false;
    }
    // Declared out here because data may point into it until decoding is done.
    std::vector<uint8_t> inflated;
    if (isGzip(data, size)) {
        if (!inflateGzip(data, size, kMaxInflatedBytes, inflated)) {
            why = std::string("broken or oversized gzip data: ") + what;
            return false;
        }
        data = inflated.data();
        size = inflated.size();
    }
    int w = 0, h = 0;
    ImageFormat found = ImageFormat::Auto;
    // With a definite format the content must match it: JPEG bytes in a file named "a.png" are
    // refused. With Auto, whichever format the header shows is used.
    if (!peekImageSize(data, size, found, w, h) ||
        (format != ImageFormat::Auto && found != format)) {
        why = "refused " + std::string(what) + ": not a " + formatName(format) + " picture";
        return false;
    }
    // Checked before the decoder runs, so a huge size claimed by a small file does not get its
    // pixels allocated.
    if (!sizeAllowed(w, h, limits)) {
        why = sizeRefusal(what, w, h);
        return false;
    }
    if (found == ImageFormat::Png && !pngChunksInside(data, size)) {
        why = "refused " + std::string(what) + ": a PNG chunk runs past the end of the data";
        return false;
    }
    SDL_Surface* decoded = runDecoder(data, size, found);
    if (!decoded) {
        why = "cannot decode " + std::string(what) + ": " + IMG_GetError();
        return false;
    }
    // The decoder has the last word on the size; a header may disagree with the data.
    if (!sizeAllowed(decoded->w, decoded->h, limits)) {
        why = sizeRefusal(what, decoded->w, decoded->h);
        SDL_FreeSurface(decoded);
        return false;
    }
    // Must be read from the decoded surface: after conversion every picture has an alpha channel,
    // even an opaque JPEG.
    hasAlpha_ = carriesTransparency(decoded);
    // Most pictures decode as RGBA already: a copy would only double them for a moment.
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(decoded)) {
        surface_ = decoded;
        return true;
    }
    // The conversion makes a new surface, so the decoded one is freed whether or not it succeeded.
    surface_ = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!surface_) {
        why = "cannot convert " + std::string(what) + ": " + SDL_GetError();
        // Set before the conversion, so it is reset to match the empty image.
        hasAlpha_ = false;
        return false;
    }
    return true;
}

}  // namespace engine
