#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

// An off-screen picture to draw into (Renderer::setTarget) and then draw as a texture. Must
// not outlive its renderer.
class RenderTarget : public Ref {
public:
    static RefPtr<RenderTarget> create(Renderer& renderer, int wPx, int hPx);
    // A target destroyed while drawn into hands the renderer back to the screen.
    ~RenderTarget() override;

    Texture* texture() const { return texture_.get(); }
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    // Origin bottom-left, like the world. Flushes pending drawing first.
    Color4B readPixel(int x, int y);

private:
    RenderTarget(Renderer& renderer, RefPtr<Texture> texture)
        : renderer_(renderer), texture_(std::move(texture)) {}

    Renderer& renderer_;
    RefPtr<Texture> texture_;
};

}  // namespace engine
