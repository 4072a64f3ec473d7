#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

// The outgoing scene's tiles shrink and fade away in a wave from the top-right corner toward
// the bottom-left, uncovering the incoming scene.
class TransitionFadeBL : public TransitionScene {
public:
    static TransitionFadeBL* create(float duration, Scene* inScene);

    const char* transitionName() const override { return "tile_fade"; }
    const char* typeName() const override { return "TransitionFadeBL"; }

    // How much of tile (col, row) is left at progress t: 1 whole, 0 gone. Row 0 is the bottom.
    static float tileCover(int col, int row, int cols, int rows, float t);

protected:
    void drawTransition(Renderer& renderer, float t) override;
};

}  // namespace engine
