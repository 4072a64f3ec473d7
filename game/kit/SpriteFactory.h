#pragma once

#include <string>

#include "engine/scene/SpriteFrameCache.h"

// The game's sprite classes come from a picture or a sheet frame that has to be there: where
// the engine's sprite would stay empty, these give nothing.
namespace spritefactory {

template <class S>
S* keepIfShown(S* sprite, bool ok) {
    if (!ok || !sprite->getTexture()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

template <class S>
S* fromFile(const std::string& file) {
    auto* sprite = new S();
    return keepIfShown(sprite, sprite->initWithFile(file));
}

template <class S>
S* fromFrame(const std::string& name) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    auto* sprite = new S();
    return keepIfShown(sprite, frame && sprite->initWithSpriteFrame(frame));
}

}  // namespace spritefactory
