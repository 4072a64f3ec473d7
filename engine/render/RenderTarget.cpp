/*
 * Creates, clears and reads back off-screen pictures by pointing the renderer at them for a moment
 * through setTarget, which flushes queued quads first, and then putting back the target that was
 * set before.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

RefPtr<RenderTarget> RenderTarget::create(Renderer& renderer, int wPx, int hPx) {
    SDL_Texture* texture = wPx > 0 && hPx > 0
                               ? SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                                   SDL_TEXTUREACCESS_TARGET, wPx, hPx)
                               : nullptr;
    if (!texture) {
        log("RenderTarget: cannot make a %d x %d target: %s", wPx, hPx, SDL_GetError());
        return nullptr;
    }
    RefPtr<RenderTarget> target = RefPtr<RenderTarget>::adopt(
        new RenderTarget(renderer, Texture::adopt(renderer, texture, wPx, hPx)));
    // New target textures hold whatever memory was there; start transparent.
    RenderTarget* previous = renderer.target();
    renderer.setTarget(target.get());
    SDL_SetRenderDrawBlendMode(renderer.sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer.sdl(), 0, 0, 0, 0);
    SDL_RenderClear(renderer.sdl());
    SDL_SetRenderDrawBlendMode(renderer.sdl(), SDL_BLENDMODE_BLEND);
    renderer.setTarget(previous);
    return target;
}

RenderTarget::~RenderTarget() {
    // The renderer holds a bare pointer to its target, which would dangle after this. The body
    // runs before texture_ is released, so SDL stops drawing into the texture while it still
    // exists.
    if (renderer_.target() == this) renderer_.setTarget(nullptr);
}

Color4B RenderTarget::readPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
    RenderTarget* previous = renderer_.target();
    renderer_.setTarget(this);
    uint8_t rgba[4] = {};
    // SDL counts rows from the top: in a target 100 pixels high, y = 0 reads row 99 and y = 99
    // reads row 0.
    SDL_Rect one{x, height() - 1 - y, 1, 1};
    if (SDL_RenderReadPixels(renderer_.sdl(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0)
        log("RenderTarget: cannot read a pixel: %s", SDL_GetError());
    renderer_.setTarget(previous);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace engine
