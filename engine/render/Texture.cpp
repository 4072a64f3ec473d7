#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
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

namespace {
void configure(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Sprites are scaled and rotated all the time; nearest sampling would make them shimmer.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}
}  // namespace

RefPtr<Texture> Texture::adopt(Renderer& renderer, SDL_Texture* texture, int widthPx,
                               int heightPx) {
    if (!texture) return nullptr;
    configure(texture);
    auto* made = new Texture(&renderer, texture, widthPx, heightPx);
    renderer.textures_.insert(made);
    return RefPtr<Texture>::adopt(made);
}

RefPtr<Texture> Texture::deferred(Renderer& renderer, const std::string& fullPath, int widthPx,
                                  int heightPx, int scale) {
    auto* made = new Texture(&renderer, nullptr, widthPx, heightPx);
    made->scale_ = scale;
    made->deferred_ = true;
    made->path_ = fullPath;
    renderer.textures_.insert(made);
    return RefPtr<Texture>::adopt(made);
}

SDL_Texture* Texture::sdl() const {
    if (deferred_ && owner_) decodeDeferred();
    return texture_;
}

void Texture::decodeBy(std::shared_ptr<DecodeJob> job) {
    if (job_) job_->cancel();
    job_ = std::move(job);
}

bool Texture::uploadIfDecoded() const {
    if (!deferred_ || !job_ || !owner_ || !job_->isDone()) return false;
    decodeDeferred();
    return true;
}

namespace {
// From the decode job when there is one, else from the file. Logs why it failed.
std::unique_ptr<Image> decodePixels(const std::string& path, std::shared_ptr<DecodeJob> job) {
    if (!job) {
        auto image = std::make_unique<Image>();
        return image->initWithFile(path) ? std::move(image) : nullptr;  // Image logs why
    }
    std::string why;
    std::unique_ptr<Image> image = job->take(why);
    if (!image) log("Texture: cannot decode %s: %s", path.c_str(), why.c_str());
    return image;
}
}  // namespace

// Once: a picture that fails here draws nothing from then on (the failure is logged).
void Texture::decodeDeferred() const {
    deferred_ = false;
    std::unique_ptr<Image> image = decodePixels(path_, std::move(job_));
    job_.reset();
    if (!image) return;
    if (image->width() != width_ || image->height() != height_) {
        log("Texture: %s decodes to %d x %d, its header said %d x %d; not drawn", path_.c_str(),
            image->width(), image->height(), width_, height_);
        return;
    }
    texture_ = SDL_CreateTextureFromSurface(owner_->sdl(), image->surface());
    if (!texture_) {
        log("Texture: cannot create a texture for %s: %s", path_.c_str(), SDL_GetError());
        return;
    }
    configure(texture_);
}

Texture::~Texture() {
    if (job_) job_->cancel();
    if (owner_) owner_->forgetTexture(this);
    if (texture_) SDL_DestroyTexture(texture_);
}

}  // namespace engine
