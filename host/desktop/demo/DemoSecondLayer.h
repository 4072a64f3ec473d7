#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace demo {

// The second demo screen: a tap anywhere goes back through falling tiles.
class DemoSecondLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DemoSecondLayer* create();
    bool init() override;
    const char* typeName() const override { return "DemoSecondLayer"; }

private:
    bool leaving_ = false;
};

}  // namespace demo
