#pragma once

#include <string>

#include "engine/math/Geometry.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Texture;
class Touch;
}  // namespace engine

// A fish of the fish-dragging puzzle: a sheet picture that carries its kind and the puzzle's
// flags. The puzzle sets every flag it reads before using a fish.
class SpriteFish : public engine::Sprite {
public:
    // Nothing when the frame is not in the sprite-frame cache.
    static SpriteFish* createWithFrame(const std::string& name);
    // Nothing when the picture cannot be loaded.
    static SpriteFish* create(const std::string& file);
    static SpriteFish* create(engine::Texture* texture);

    // (0, 0, picture width, picture height).
    engine::Rect rect() const;
    // Measured from the anchor: -w/2 < x <= w/2 and 0 < y < h.
    bool containsTouchLocation(engine::Touch* touch) const;

    int getKind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }
    // 0: swims to the left.
    int getDirection() const { return direction_; }
    void setDirection(int direction) { direction_ = direction; }
    // Set while the fish is in the stream.
    int getSwimming() const { return swimming_; }
    void setSwimming(int swimming) { swimming_ = swimming; }
    bool isTouchable() const { return touchable_; }
    void setTouchable(bool touchable) { touchable_ = touchable; }

    const char* typeName() const override { return "SpriteFish"; }

private:
    int direction_ = 0;
    int swimming_ = 0;
    int kind_ = 0;
    bool touchable_ = true;
};
