#include "game/kit/SpriteModel.h"

#include "game/kit/SpriteFactory.h"

SpriteModel* SpriteModel::create(const std::string& file) {
    return spritefactory::fromFile<SpriteModel>(file);
}

SpriteModel* SpriteModel::createWithFrame(const std::string& name) {
    return spritefactory::fromFrame<SpriteModel>(name);
}
