#pragma once

#include <string>

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Layer;
class Touch;
}  // namespace engine

// A picture that can tell a touch on its drawn pixels from one on its transparent parts.
class PictureSprite : public engine::Sprite {
public:
    static PictureSprite* create();
    // Nothing when the picture cannot be loaded.
    static PictureSprite* create(const std::string& file);

    // (0, 0, picture width, picture height).
    engine::Rect rect() const;
    // Whether the touch falls on the picture's rectangle, wherever the anchor is.
    bool containsTouchLocation(engine::Touch* touch) const;
    // Whether `point` (in this sprite's parent, this sprite's position taken as its
    // bottom-left corner) falls on a pixel of `sprite` with alpha 5 or more. Draws `sprite`
    // alone into an off-screen picture of its size and reads that one pixel.
    bool isClickTheRealSprite(engine::Sprite* sprite, engine::Vec2 point) const;

    void setPos(int pos, engine::Layer* layer);
    int getPos() const { return pos_; }
    engine::Layer* getLayer() const { return layer_; }

    const char* typeName() const override { return "PictureSprite"; }

private:
    int pos_ = 0;
    engine::Layer* layer_ = nullptr;  // not retained
};
