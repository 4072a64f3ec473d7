#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// Over the home scene's top-left corner, where a child's play does not reach: the animal
// of the child who plays, and beside it a small pale button that asks the grown-up gate
// and then opens the grown-ups' page.
class GrownupCorner : public engine::Layer {
public:
    static constexpr int kLayerZ = 120;

    static void PopCorner(engine::Scene* scene);
    bool init() override;
    const char* typeName() const override { return "GrownupCorner"; }

private:
    // The animal follows a change of child made on the page.
    void showChild();

    engine::Sprite* child_ = nullptr;  // a child node
};
