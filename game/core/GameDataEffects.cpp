// GameData: the celebration effects every scene shares.
#include <cstdio>
#include <cstdlib>

#include "engine/armature/Armature.h"
#include "engine/base/Clock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/core/ArmatureTable.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"

namespace {

constexpr int kFireworksFigure = ArmatureTable::indexOf(Figure::Fireworks);
constexpr int kBurstZ = 10;
constexpr int kFireworksZ = 1111;
constexpr int kSnowZ = 210;

engine::Texture* picture(const std::string& file) {
    return engine::Director::getInstance()->getTextureCache()->addImage(file);
}

}  // namespace

void GameData::okParticle(engine::Node* node, engine::Vec2 position, const std::string& file) {
    engine::ParticleFlower* burst = engine::ParticleFlower::create();
    node->addChild(burst, kBurstZ);
    // The parent node holds the burst from here on, so nothing in this class keeps a pointer to
    // it; the finish flag and the one-second duration below let it leave the node without a caller
    // cleaning up.
    burst->setTexture(picture(file));
    burst->setAutoRemoveOnFinish(true);
    burst->setDuration(1);
    burst->setPosition(position);
    SoundManager::sharedSoundManager()->playEffectSound("comm/get_item.mp3");
}

// The fireworks are a plain armature of the figure table: the story's figure class lives in
// the scene kit, above this store.
void GameData::showLihua(engine::Node* node, engine::Size size) {
    // Registration has to come first, because the armature is then created by name from the files
    // it registers.
    initArmat(kFireworksFigure);
    engine::Armature* fireworks = engine::Armature::create(ArmatureTable::nameOf(kFireworksFigure));
    // Without a figure the animation is skipped, but the applause below still plays.
    if (fireworks) {
        node->addChild(fireworks, kFireworksZ);
        fireworks->setPosition(size.width / 2, size.height / 2);
        fireworks->getAnimation()->stop();
        fireworks->getAnimation()->play("go");
    }
    playHappySnd();
}

void GameData::playHappySnd() {
    // Reseeds the process-wide generator from whole seconds, so two calls within the same second
    // pick the same sound.
    srand48(static_cast<long>(engine::Clock::instance().nowSeconds()));
    long r = std::labs(lrand48());
    char file[40];
    // The remainder gives 0 to 3 and the added 1 makes it 1 to 4: a draw of 7 names applause4.mp3.
    // The name takes 18 characters, well inside the buffer.
    std::snprintf(file, sizeof file, "comm/applause%li.mp3", r % 4 + 1);
    SoundManager::sharedSoundManager()->playEffectSound(file);
}

void GameData::showSnowParticle(engine::Node* layer, const std::string& file) {
    constexpr unsigned kFlakes = 60;
    constexpr float kLife = 3;
    engine::ParticleSnow* snow = engine::ParticleSnow::create();
    layer->addChild(snow, kSnowZ);
    snow->setTexture(picture(file));
    snow->setAutoRemoveOnFinish(true);
    snow->setTotalParticles(kFlakes);
    snow->setLife(kLife);
    snow->setLifeVar(1);
    snow->setGravity({0, -10});
    snow->setSpeed(130);
    snow->setSpeedVar(30);
    // 60 flakes over a 3-second life is 20 a second, which keeps about the full total in the air;
    // change the count or the life and the rate follows.
    snow->setEmissionRate(kFlakes / kLife);
    snow->setDuration(5);
    // Shifts the emitter relative to where it was created instead of placing it absolutely.
    snow->setPosition(snow->getPosition() - engine::Vec2{0, 40});
}
