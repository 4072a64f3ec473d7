#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen container: the base of every scene's content.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

}  // namespace engine
