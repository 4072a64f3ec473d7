#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace demo {

// The first demo screen: moving sprites and a button that turns the page.
class DemoLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DemoLayer* create();
    bool init() override;
    const char* typeName() const override { return "DemoLayer"; }

private:
    void addButton();
    void goNext();

    engine::Sprite* button_ = nullptr;
    bool leaving_ = false;
};

}  // namespace demo
