#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

RefPtr<Texture> Texture::fromImage(Renderer& renderer, const Image& image) {
    if (!image.surface()) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.sdl(), image.surface());
    if (!texture) {
        log("Texture: cannot create a texture for %s: %s",
            image.path().empty() ? "<memory>" : image.path().c_str(), SDL_GetError());
        return nullptr;
    }
    RefPtr<Texture> result = adopt(renderer, texture, image.width(), image.height());
    result->setPath(image.path());
    return result;
}

RefPtr<Texture> Texture::adopt(Renderer& renderer, SDL_Texture* texture, int widthPx,
                               int heightPx) {
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Sprites are scaled and rotated all the time; nearest sampling would make them shimmer.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto* made = new Texture(&renderer, texture, widthPx, heightPx);
    renderer.textures_.insert(made);
    return RefPtr<Texture>::adopt(made);
}

Texture::~Texture() {
    if (owner_) owner_->textures_.erase(this);
    if (texture_) SDL_DestroyTexture(texture_);
}

}  // namespace engine
