#pragma once

namespace engine {

// A rectangle of whole pixels of a render target or the screen, origin top-left, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The size of a render target or the screen in pixels.
struct PixelSize {
    int w = 0, h = 0;
    bool operator==(const PixelSize&) const = default;
};

}  // namespace engine
