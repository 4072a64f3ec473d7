#include "host/desktop/WindowIdentity.h"

#include <cstddef>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

// The icon's PNG, built into the binary (host/desktop/CMakeLists.txt).
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

void nameGameForDesktop() {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", LUMAFIELD_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", LUMAFIELD_APP_ID, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Lumafield");
}

void setWindowIcon(SDL_Window* window) {
    SDL_RWops* data = SDL_RWFromConstMem(kWindowIconPng, static_cast<int>(kWindowIconPngSize));
    SDL_Surface* icon = data ? IMG_LoadPNG_RW(data) : nullptr;
    if (data) SDL_RWclose(data);
    if (!icon) {
        // The window still works; only its icon is the desktop's default.
        engine::log("lumafield: the window icon does not load: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
