#pragma once

#include <string>

#include "engine/scene/Sprite.h"

// A plain picture of the story scenes (the row of collected mushrooms).
class SpriteModel : public engine::Sprite {
public:
    // Nothing when the picture cannot be loaded.
    static SpriteModel* create(const std::string& file);
    // Nothing when the frame is not in the sprite-frame cache.
    static SpriteModel* createWithFrame(const std::string& name);
    // Never null: an empty sprite (nothing drawn) stands in for a picture that cannot be
    // loaded, which the texture cache has logged.
    static SpriteModel* createOrEmpty(const std::string& file);

    const char* typeName() const override { return "SpriteModel"; }
};
