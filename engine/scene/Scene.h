#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows; sized to the visible area when it is created.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
