#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

// Pictures drawn in code, so the demo runs without any asset tree.
namespace demo {

enum class Shape { Disc, Box, Star };

// A sprite showing `shape` in `color`, `size` pixels square; its texture is named after
// the shape and colour for the dump. Without a renderer: a sprite without texture.
engine::Sprite* makeSprite(Shape shape, engine::Color4B color, int size);

}  // namespace demo
