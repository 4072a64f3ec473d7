#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/ImageFormat.h"

struct SDL_Surface;

namespace engine {

// The largest picture a decode accepts, read from the header before any pixel is decoded.
struct ImageLimits {
    int maxSide = 16384;
    int64_t maxPixels = 64LL * 1024 * 1024;
};

// A decoded picture in memory: always 32-bit RGBA (byte order R, G, B, A), whatever the file.
class Image {
public:
    // Sides and area above these are refused, so a damaged or hostile file cannot make the
    // game allocate gigabytes. Pictures from outside the game take tighter limits of their own.
    static constexpr int kMaxSide = ImageLimits{}.maxSide;
    static constexpr int64_t kMaxPixels = ImageLimits{}.maxPixels;

    Image() = default;
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Reads through FileUtils (so content filters apply) and decodes with the format the
    // image-format hint gives for the full path, else the one its ending names (.png, .jpg).
    bool initWithFile(const std::string& name);
    // Only PNG and JPEG, and only after the header's size has passed the limit; data that is
    // not the format asked for is refused. gzip data (1f 8b) is inflated first. Broken, empty
    // or oversized pictures: false and one log line.
    bool initWithData(const uint8_t* data, size_t size, ImageFormat format);
    // The same within `limits`, and silent: the reason for a refusal goes into `why` rather
    // than the log, so that it can run on a worker thread (log sinks belong to the main one).
    // With ImageFormat::Auto the content says which decoder, PNG or JPEG, whatever the name.
    bool decodeWithin(const uint8_t* data, size_t size, ImageFormat format,
                      const ImageLimits& limits, std::string& why);

    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;
    // Whether the source carried transparency (an alpha channel or a transparent colour).
    bool hasAlpha() const { return hasAlpha_; }
    // The full path for pictures read from a file, else "".
    const std::string& path() const { return path_; }

private:
    void clear();
    bool decode(const uint8_t* data, size_t size, ImageFormat format);
    // The decode itself; false with the reason (naming the picture) in `why`.
    bool decodeOrSay(const uint8_t* data, size_t size, ImageFormat format,
                     const ImageLimits& limits, std::string& why);

    SDL_Surface* surface_ = nullptr;
    bool hasAlpha_ = false;
    std::string path_;
};

}  // namespace engine
