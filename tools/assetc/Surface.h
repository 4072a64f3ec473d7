#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace assetc {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
// Every surface assetc works with is 32-bit RGBA (SDL_PIXELFORMAT_RGBA32).
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface createSurface(int width, int height);
// Decodes PNG or JPEG bytes into an RGBA32 surface; null when the bytes are no picture.
Surface decodePicture(const std::string& bytes);
std::optional<std::string> encodePng(SDL_Surface* surface);
// JPEG has no alpha: transparent parts are laid on white first.
std::optional<std::string> encodeJpeg(SDL_Surface* surface, int quality = 90);

// Copies src into dst at (x, y) replacing the pixels (no blending), as a sheet needs.
void placeSurface(SDL_Surface* src, SDL_Surface* dst, int x, int y);

}  // namespace assetc
