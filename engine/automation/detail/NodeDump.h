#pragma once

#include <nlohmann/json.hpp>

#include "engine/math/Vec2.h"

namespace engine {

class Node;

// The scene tree as tools read it: type, tag, name, visible, x, y (in the parent), world
// (bounding box [x,y,w,h] in visible coordinates), scale, opacity, texture, animation,
// children.
nlohmann::json dumpNode(const Node* node, Vec2 visibleOrigin);

}  // namespace engine
