#pragma once

#include "engine/base/Ref.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Scene.h"

namespace engine {

// The two off-screen pictures transitions draw their scenes into, kept from one transition to
// the next while the screen's size stays: making them costs milliseconds a piece.
class TransitionPictures {
public:
    enum Slot { Out, In };
    // The picture of `slot`, w x h pixels: the one kept if it has that size, else a new one
    // (nullptr when the renderer cannot make it).
    RenderTarget* target(Renderer& renderer, Slot slot, int wPx, int hPx);
    // Lets go of pictures of any other size.
    void keepOnlySize(int wPx, int hPx);
    void release();

private:
    RefPtr<RenderTarget> targets_[2];
};

// Shows the change from the running scene to a new one. The director runs it in place of
// both: the incoming scene enters when it starts, the outgoing one keeps running (timers and
// actions) until the time is up, then exits and is released. Input is off meanwhile.
class TransitionScene : public Scene {
public:
    bool init(float duration, Scene* inScene);

    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 when done.
    float progress() const;
    bool isDone() const;
    virtual const char* transitionName() const = 0;
    const char* typeName() const override { return "TransitionScene"; }

    // Called by the director: the scene it replaces, the start, and each frame's time.
    void setOutScene(Scene* outScene) { out_ = outScene; }
    // Where the scenes' pictures are kept; without them the incoming scene shows as it is.
    void setPictures(TransitionPictures* pictures) { pictures_ = pictures; }
    void advance(float dt) { elapsed_ += dt; }
    // Hands over: the outgoing scene exits and is cleaned up; the incoming one is told the
    // transition finished.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               Color3B parentColor) override;

protected:
    // Both scenes have been drawn into outPicture() and inPicture(); draw the mix of them at
    // progress t.
    virtual void drawTransition(Renderer& renderer, float t) = 0;
    Texture* outPicture() const { return outTarget_ ? outTarget_->texture() : nullptr; }
    Texture* inPicture() const { return inTarget_ ? inTarget_->texture() : nullptr; }
    // The visible area the pictures cover, in world units.
    const Rect& pictureRect() const { return pictureRect_; }
    // Draws the whole of one picture over the visible area.
    void drawFullPicture(Renderer& renderer, Texture* picture, uint8_t alpha = 255);
    // Draws cell (col, row) of a cols x rows grid of a picture (row 0 at the bottom), scaled
    // by `scale` about the cell's centre.
    void drawPictureCell(Renderer& renderer, Texture* picture, int col, int row, int cols, int rows,
                         float scale, uint8_t alpha);

private:
    RenderTarget* drawSceneInto(Renderer& renderer, Scene* scene, TransitionPictures::Slot slot);

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    TransitionPictures* pictures_ = nullptr;
    RenderTarget* inTarget_ = nullptr;  // this frame's pictures
    RenderTarget* outTarget_ = nullptr;
    Rect pictureRect_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace engine
