/*
 * Wraps SDL surfaces for the asset tools: creation, decoding from memory, encoding to PNG or JPEG
 * strings, and unblended copying. Both encoders go through one helper that saves into a memory
 * buffer and trims it.
 */
#include "tools/assetc/Surface.h"

#include <SDL_image.h>

namespace assetc {

namespace {

// Encodes into a memory buffer big enough for any PNG or JPEG of this size (both stay
// below the raw pixels plus a little framing).
template <typename Save>
std::optional<std::string> encodeWith(SDL_Surface* surface, Save save) {
    // A 4096 x 4096 picture gets 84,934,656 bytes, which still fits the int SDL takes.
    size_t capacity = static_cast<size_t>(surface->w) * surface->h * 5 + 1024 * 1024;
    std::string buffer(capacity, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(capacity));
    if (!rw) return std::nullopt;
    int rc = save(surface, rw);
    // The stream position after saving is the encoded length. It must be read before closing, so
    // the save callbacks pass 0 to leave the stream open.
    Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    if (rc != 0 || size <= 0) return std::nullopt;
    buffer.resize(static_cast<size_t>(size));
    return buffer;
}

}  // namespace

Surface createSurface(int width, int height) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (s) SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

Surface decodePicture(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The 1 hands rw to SDL_image, which closes it on failure too.
    Surface loaded(IMG_Load_RW(rw, 1));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::optional<std::string> encodePng(SDL_Surface* surface) {
    return encodeWith(surface,
                      [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::optional<std::string> encodeJpeg(SDL_Surface* surface, int quality) {
    Surface flat = createSurface(surface->w, surface->h);
    if (!flat) return std::nullopt;
    SDL_FillRect(flat.get(), nullptr, SDL_MapRGBA(flat->format, 255, 255, 255, 255));
    // This changes the caller's surface: it keeps the blend mode after the call.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(surface, nullptr, flat.get(), nullptr);
    return encodeWith(flat.get(), [quality](SDL_Surface* s, SDL_RWops* rw) {
        return IMG_SaveJPG_RW(s, rw, 0, quality);
    });
}

void placeSurface(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // Blending would mix half-transparent pixels with the sheet; without it their colour and alpha
    // arrive unchanged.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect to{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &to);
}

}  // namespace assetc
