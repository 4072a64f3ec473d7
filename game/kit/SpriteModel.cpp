/*
 * Builds pictures that are either textured or null, plus one variant that swaps the null for an
 * empty sprite so its callers can use the result unchecked.
 */
#include "game/kit/SpriteModel.h"

#include "engine/base/Create.h"
#include "game/kit/SpriteFactory.h"

SpriteModel* SpriteModel::create(const std::string& file) {
    return spritefactory::fromFile<SpriteModel>(file);
}

SpriteModel* SpriteModel::createWithFrame(const std::string& name) {
    return spritefactory::fromFrame<SpriteModel>(name);
}

SpriteModel* SpriteModel::createOrEmpty(const std::string& file) {
    if (SpriteModel* sprite = create(file)) return sprite;
    return engine::createAutoreleased<SpriteModel>();
}
