#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows; sized to the visible area when it is created.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

// The name a scene is known by in the trace, the dump and --scene: the type of its first
// child (the game's layer), else its own; for a transition, that of the scene coming in.
std::string sceneName(const Scene* scene);

}  // namespace engine
