#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

// Forward: the outgoing scene turns away about its left edge like a book page, showing the
// incoming one. Backward: the incoming scene turns in over the outgoing one.
class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float duration, Scene* inScene, bool backwards);
    bool init(float duration, Scene* inScene, bool backwards);

    bool isBackwards() const { return backwards_; }
    const char* transitionName() const override {
        return backwards_ ? "page_turn_backward" : "page_turn_forward";
    }
    const char* typeName() const override { return "TransitionPageTurn"; }

protected:
    void drawTransition(Renderer& renderer, float t) override;

private:
    void drawPage(Renderer& renderer, Texture* page, float angle);

    bool backwards_ = false;
};

}  // namespace engine
