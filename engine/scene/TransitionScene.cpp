/*
 * Carries the change from an outgoing scene to an incoming one. While it lasts, visit() draws each
 * scene into its own off-screen picture and hands the progress to drawTransition(), which can
 * place those pictures whole or in grid cells. finish() retires the outgoing scene, and from then
 * on visit() draws the incoming scene directly. TransitionPictures holds the render targets, one
 * per slot, and reuses them from frame to frame while the pixel size stays the same.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Action.h"

namespace engine {

RenderTarget* TransitionPictures::target(Renderer& renderer, Slot slot, int wPx, int hPx) {
    RefPtr<RenderTarget>& target = targets_[slot];
    if (!target || target->width() != wPx || target->height() != hPx) {
        // Lets go of the old target before creating the new one, so this slot does not hold both
        // at once. If creation yields null, the next call tries again.
        target.reset();
        target = RenderTarget::create(renderer, wPx, hPx);
    }
    return target.get();
}

void TransitionPictures::keepOnlySize(int wPx, int hPx) {
    for (RefPtr<RenderTarget>& target : targets_)
        if (target && (target->width() != wPx || target->height() != hPx)) target.reset();
}

void TransitionPictures::release() {
    for (RefPtr<RenderTarget>& target : targets_) target.reset();
}

bool TransitionScene::init(float duration, Scene* inScene) {
    // The other methods use in_ without a null check and rely on this refusal.
    if (!inScene || !Scene::init()) return false;
    in_ = inScene;
    duration_ = std::max(0.0f, duration);
    return true;
}

float TransitionScene::progress() const {
    // Avoids dividing by zero: a transition without duration is complete from the start. Otherwise
    // 0.5 s of 2 s gives 0.25, and time past the end stays at 1.
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

bool TransitionScene::isDone() const {
    return finished_ || elapsed_ >= duration_ - Action::kEpsilon;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // The outgoing scene is told it is leaving but keeps running; the incoming one starts now.
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
}

void TransitionScene::finish() {
    // A second call must not repeat the lifecycle calls below.
    if (finished_) return;
    finished_ = true;
    // The local reference keeps the outgoing scene alive through onExit() and cleanup(), while
    // out_ is already empty for anything that looks at this transition meanwhile.
    if (RefPtr<Scene> out = std::move(out_)) {
        out_.reset();
        out->onExit();
        out->cleanup();
    }
    in_->onEnterTransitionDidFinish();
    // The targets belong to pictures_, which may release or replace them, so the pointers are
    // dropped together with it.
    inTarget_ = outTarget_ = nullptr;
    pictures_ = nullptr;
}

void TransitionScene::onExit() { Scene::onExit(); }

void TransitionScene::cleanup() {
    Scene::cleanup();
    inTarget_ = outTarget_ = nullptr;
    pictures_ = nullptr;
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                            uint8_t parentOpacity, Color3B parentColor) {
    if (finished_) {
        in_->visit(renderer, parentToWorld, parentOpacity, parentColor);
        return;
    }
    // Kept for drawPictureCell(), which lays its grid over this rectangle.
    pictureRect_ = renderer.projectionDesignRect();
    outTarget_ = out_ ? drawSceneInto(renderer, out_.get(), TransitionPictures::Out) : nullptr;
    inTarget_ = drawSceneInto(renderer, in_.get(), TransitionPictures::In);
    if (!inTarget_) {
        // No off-screen pictures on this renderer: show the incoming scene as it is.
        in_->visit(renderer, parentToWorld, parentOpacity, parentColor);
        return;
    }
    drawTransition(renderer, progress());
}

RenderTarget* TransitionScene::drawSceneInto(Renderer& renderer, Scene* scene,
                                             TransitionPictures::Slot slot) {
    // Both rectangles are read before the projection changes, because they are needed to restore
    // it at the end.
    Rect design = renderer.projectionDesignRect();
    PixelRect pixels = renderer.projectionPixelRect();
    if (!pictures_ || pixels.w <= 0 || pixels.h <= 0) return nullptr;
    RenderTarget* target = pictures_->target(renderer, slot, pixels.w, pixels.h);
    if (!target) return nullptr;
    RenderTarget* previous = renderer.target();
    renderer.setTarget(target);
    // The picture is only as large as the projection area, so its origin moves to 0. An area of
    // 800x600 pixels at x = 100 is drawn to (0, 0, 800, 600).
    renderer.setProjection(design, PixelRect{0, 0, pixels.w, pixels.h});
    renderer.beginFrame(Color4B{0, 0, 0, 255});
    scene->visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
    // Has to come before the target is switched back, so that drawing still queued lands in this
    // picture.
    renderer.flush();
    renderer.setTarget(previous);
    renderer.setProjection(design, pixels);
    return target;
}

void TransitionScene::drawFullPicture(Renderer& renderer, Texture* picture, uint8_t alpha) {
    drawPictureCell(renderer, picture, 0, 0, 1, 1, 1, alpha);
}

void TransitionScene::drawPictureCell(Renderer& renderer, Texture* picture, int col, int row,
                                      int cols, int rows, float scale, uint8_t alpha) {
    if (!picture || scale <= 0 || alpha == 0) return;
    const Rect& area = pictureRect_;
    float w = area.size.width / cols, h = area.size.height / rows;
    // Row 0 is the bottom row. In a 400x300 area at the origin with 4 columns and 3 rows, column
    // 1, row 0 is centred on (150, 50); scale 0.5 then gives a 50x50 quad around that point.
    float cx = area.origin.x + (col + 0.5f) * w, cy = area.origin.y + (row + 0.5f) * h;
    float hw = w * scale / 2, hh = h * scale / 2;
    const Vec2 corners[4] = {
        {cx - hw, cy - hh}, {cx + hw, cy - hh}, {cx + hw, cy + hh}, {cx - hw, cy + hh}};
    // Texture rows run top-down.
    float tw = float(picture->width()) / cols, th = float(picture->height()) / rows;
    // Turns the row over: with 3 rows of a 600 pixel high picture, row 0 reads from y = 400. Scale
    // is left out, so a smaller cell shows its whole part shrunk, not cropped.
    Rect texRect{col * tw, (rows - 1 - row) * th, tw, th};
    renderer.drawQuad(picture, corners, texRect, Color4B{255, 255, 255, alpha});
}

}  // namespace engine
