#include "game/scenes/story/GZFishStart.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/SceneScript.h"

namespace {

const FrameDeviations kFrame{
    .refresh = FrameDeviations::MusicRefresh::Nothing,
    .homePath = FrameDeviations::HomePath::Custom,
};

constexpr int kRabbitIndex = 13;  // "wrabbita"
constexpr float kWalkInSeconds = 4.0f;

}  // namespace

GZFishStart::GZFishStart() : SceneLayer(kFrame) {}

// No checkpoint here: a story left now resumes at the key outro.
bool GZFishStart::init(int) {
    if (!initFrame()) return false;
    frame().setCustomHome([this] { goHome(); });
    GameData* data = GameData::sharedGameData();
    GameData::showAd(1001);
    SoundManager::sharedSoundManager()->stopAllEffectSound();
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    data->Doflush();

    engine::Widget* root = frame().loadLayout(kLayout);
    auto* stage = frame().find<engine::Widget>(root, kStageTag);
    frame().readVisibleArea();
    visibleSize_ = frame().visibleSize();
    data->initItem();

    engine::Vec2 stop = StoryCast::hideMarker(frame().find<engine::Widget>(root, kStopTag));
    hero_ = StoryCast::hero(stage, {-100, stop.y});
    hero_->runAction(
        engine::Sequence::create(engine::MoveTo::create(kWalkInSeconds, {stop.x + 100, stop.y}),
                                 engine::CallFunc::create([this] { toShoe(); })));
    sidekick_ = StoryCast::sidekickOn(hero_);
    boy_ = StoryCast::boyOn(hero_);

    engine::Vec2 rabbitAt = StoryCast::hideMarker(frame().find<engine::Widget>(root, kRabbitTag));
    rabbit_ = ArmatureModel::create(kRabbitIndex);
    rabbit_->setScale(0.5f);
    stage->addChild(rabbit_, StoryCast::kHeroZ);
    rabbit_->setPosition(rabbitAt);
    rabbit_->stopAndPlay("worry");

    StoryCast::mushroomRow(this, visibleSize_, mushrooms_);
    frame().addCornerButtons(clickHandler());
    return true;
}

void GZFishStart::toShoe() {
    hero_->talk("snd/gz/ttl/h_ask.wav", 0.1f, 5.5f);
    rabbit_->talk("snd/gz/ttl/r_askhelp.wav", 5.5f, 6.8f);
    scheduleOnce([this](float dt) { receiveASK(dt); }, 5.5f + 6.8f + 0.2f,
                 "GZFishStart::receiveASK");
}

void GZFishStart::receiveASK(float) {
    hero_->talk("snd/gz/ttl/h_ttl.wav", 0.1f, 3.0f);
    scheduleOnce([this](float dt) { goTTL(dt); }, 3.0f + 0.2f, "GZFishStart::goTTL");
}

void GZFishStart::goTTL(float) {
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    follow("goTTL");
}

void GZFishStart::goHome(float) {
    SceneScript::stop(this);
    frame().standardHome();
}
