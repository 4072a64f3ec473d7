/*
 * Takes a picture from a file path or an image to a texture on the renderer, at once or in steps.
 * A deferred picture starts with its size alone; startUpload then makes an empty SDL texture from
 * the decoded image, and uploadRows fills it from the top. The first draw runs all of this through
 * sdl(), while uploadDecodedRows does it in slices once a decode job is done. These steps are
 * const and share mutable state: deferred_ stays true until the last row is up, and uploading_
 * holds the image in between. A failure clears both, leaving a texture that draws nothing.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"

namespace engine {

Texture::Texture(Renderer* owner, SDL_Texture* texture, int w, int h)
    : owner_(owner), texture_(texture), width_(w), height_(h) {}

RefPtr<Texture> Texture::fromImage(Renderer& renderer, const Image& image) {
    if (!image.surface()) return nullptr;
    // SDL copies the pixels, so the image need not outlive this call.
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
    // The renderer keeps a plain pointer, not a reference; the destructor takes it out again
    // through forgetTexture.
    renderer.textures_.insert(made);
    return RefPtr<Texture>::adopt(made);
}

// Makes no SDL texture yet. The size is in pixels: 200 x 100 at scale 2 measures 100 x 50 in
// design units.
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
    // After a failure deferred_ is false, so later draws get the null texture without trying the
    // file again.
    if (deferred_ && owner_) decodeDeferred();
    return texture_;
}

void Texture::decodeBy(std::shared_ptr<DecodeJob> job) {
    // The job replaced is cancelled, as its pixels would no longer be used here.
    if (job_) job_->cancel();
    job_ = std::move(job);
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

bool Texture::isReadyToUpload() const {
    return deferred_ && owner_ && (uploading_ || (job_ && job_->isDone()));
}

size_t Texture::uploadDecodedRows(size_t budgetBytes) const {
    if (!deferred_ || !owner_) return 0;
    if (!uploading_) {
        // Leaves before taking the pixels of a job still running, so this call does not wait for
        // the worker.
        if (!job_ || !job_->isDone()) return 0;
        if (!startUpload(decodePixels(path_, std::move(job_)))) return 0;
    }
    return uploadRows(budgetBytes);
}

// Once: a picture that fails here draws nothing from then on (the failure is logged).
void Texture::decodeDeferred() const {
    // An upload already begun goes on from its next row; otherwise the picture is decoded first.
    // The largest budget is cut down to the rows left, so one call finishes it.
    if (uploading_ || startUpload(decodePixels(path_, std::move(job_))))
        uploadRows(std::numeric_limits<size_t>::max());
}

bool Texture::startUpload(std::unique_ptr<Image> image) const {
    job_.reset();
    deferred_ = false;  // whatever follows, the file is not decoded again
    if (!image) return false;
    // The header's size has already been given out for measuring, so a picture of another size
    // cannot take its place.
    if (image->width() != width_ || image->height() != height_) {
        log("Texture: %s decodes to %d x %d, its header said %d x %d; not drawn", path_.c_str(),
            image->width(), image->height(), width_, height_);
        return false;
    }
    // What SDL_CreateTextureFromSurface would make, filled row by row below.
    texture_ = SDL_CreateTexture(owner_->sdl(), image->surface()->format->format,
                                 SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!texture_) {
        log("Texture: cannot create a texture for %s: %s", path_.c_str(), SDL_GetError());
        return false;
    }
    configure(texture_);
    uploading_ = std::move(image);
    uploadedRows_ = 0;
    deferred_ = true;  // until the last row is up
    return true;
}

size_t Texture::uploadRows(size_t budgetBytes) const {
    const SDL_Surface* pixels = uploading_->surface();
    const auto rowBytes = size_t(pixels->pitch);
    // Whole rows only, at least one and at most those left. With rows of 4000 bytes, a budget of
    // 10000 gives 2 rows and a budget of 0 still gives 1. The upper bound is never below 1,
    // because uploading_ is dropped with the last row.
    const int rows =
        int(std::clamp<size_t>(budgetBytes / rowBytes, 1, size_t(height_ - uploadedRows_)));
    const SDL_Rect slice{0, uploadedRows_, width_, rows};
    // Rows are stepped by the pitch, which may be more than the width's worth of bytes.
    const auto* first =
        static_cast<const uint8_t*>(pixels->pixels) + size_t(uploadedRows_) * rowBytes;
    if (SDL_UpdateTexture(texture_, &slice, first, pixels->pitch) != 0) {
        // Part of a picture is worse than none: it draws nothing, like a broken file.
        log("Texture: cannot upload %s: %s", path_.c_str(), SDL_GetError());
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        uploading_.reset();
        deferred_ = false;
        return 0;
    }
    uploadedRows_ += rows;
    if (uploadedRows_ == height_) {
        uploading_.reset();
        deferred_ = false;
    }
    // Counted in pitch bytes, and above the budget when a single row is larger than it.
    return size_t(rows) * rowBytes;
}

Texture::~Texture() {
    if (job_) job_->cancel();
    // Must come before the destroy below: the renderer reads texture_ to drop it from its record.
    if (owner_) owner_->forgetTexture(this);
    if (texture_) SDL_DestroyTexture(texture_);
}

}  // namespace engine
