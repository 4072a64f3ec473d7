/*
 * Builds the puzzle's fish from a sheet frame, a picture file or a ready texture, returning null
 * when the sprite ends up without a texture.
 */
#include "game/kit/SpriteFish.h"

#include "engine/input/Touch.h"
#include "game/kit/SpriteFactory.h"

SpriteFish* SpriteFish::createWithFrame(const std::string& name) {
    return spritefactory::fromFrame<SpriteFish>(name);
}

SpriteFish* SpriteFish::create(const std::string& file) {
    return spritefactory::fromFile<SpriteFish>(file);
}

SpriteFish* SpriteFish::create(engine::Texture* texture) {
    auto* fish = new SpriteFish();
    return spritefactory::keepIfShown(fish, fish->initWithTexture(texture));
}

// The picture's own size: for a sheet frame that is the frame, not the whole sheet.
engine::Rect SpriteFish::rect() const { return {{0, 0}, getTextureRect().size}; }

// The touch is brought into the fish's own space first, so the size is compared unscaled: a 100
// wide picture takes x = 50 but not x = -50.
bool SpriteFish::containsTouchLocation(engine::Touch* touch) const {
    engine::Vec2 p = convertToNodeSpaceAR(touch->getLocation());
    engine::Size size = rect().size;
    return p.x > -size.width / 2 && p.x <= size.width / 2 && p.y > 0 && p.y < size.height;
}
