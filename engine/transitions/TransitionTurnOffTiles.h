#pragma once

#include <vector>

#include "engine/scene/TransitionScene.h"

namespace engine {

// The outgoing scene's tiles are switched off one by one in random order, uncovering the
// incoming scene. The order is drawn from the engine clock, so a fixed clock replays it.
class TransitionTurnOffTiles : public TransitionScene {
public:
    static TransitionTurnOffTiles* create(float duration, Scene* inScene);
    bool init(float duration, Scene* inScene);

    const char* transitionName() const override { return "tiles_off"; }
    const char* typeName() const override { return "TransitionTurnOffTiles"; }

    // Tile indices (row * cols + col) in the order they go off.
    const std::vector<int>& order() const { return order_; }
    // How many tiles are off at progress t.
    int tilesOffAt(float t) const;

    static constexpr int kCols = 16;
    static constexpr int kRows = 12;

protected:
    void drawTransition(Renderer& renderer, float t) override;

private:
    std::vector<int> order_;
};

}  // namespace engine
