#include "game/scenes/story/GZRiverOver.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/LayoutReader.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/SceneScript.h"

namespace {

const FrameDeviations kFrame{
    .refresh = FrameDeviations::MusicRefresh::Nothing,
    .homePath = FrameDeviations::HomePath::Custom,
};

constexpr float kWalkInSeconds = 2.0f;
constexpr float kWalkOffSeconds = 5.5f;

}  // namespace

GZRiverOver::GZRiverOver() : SceneLayer(kFrame) {}

bool GZRiverOver::init(int) {
    if (!initFrame()) return false;
    frame().setCustomHome([this] { goHome(); });
    GameData* data = GameData::sharedGameData();
    GameData::showAd(1001);
    SoundManager::sharedSoundManager()->stopAllEffectSound();
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    data->Doflush();
    data->setGzTaskIdx(kCheckpoint);

    // This layout is added as it stands, without centring: its scenery starts at x = 0.
    engine::Widget* root = engine::LayoutReader::widgetFromJsonFile(kLayout);
    if (root) addChild(root);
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
    StoryCast::mushroomRow(this, visibleSize_, mushrooms_);
    frame().addCornerButtons(clickHandler());
    return true;
}

void GZRiverOver::toShoe() {
    hero_->talk("snd/gz/river/goon.wav", 0.1f, 2.6f);
    scheduleOnce([this](float dt) { HeroWalk(dt); }, 2.6f + 0.3f, "GZRiverOver::HeroWalk");
}

void GZRiverOver::HeroWalk(float) {
    walkOffY_ = hero_->getPositionY();
    hero_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kWalkOffSeconds, {visibleSize_.width + 200, walkOffY_}),
        engine::CallFunc::create([this] { walkOver(); })));
    hero_->stopAndPlay("walk");
    sidekick_->stopAndPlay("walk");
    boy_->stopAndPlay("walk");
}

void GZRiverOver::walkOver() { follow("walkOver"); }

void GZRiverOver::goHome(float) {
    SceneScript::stop(this);
    frame().standardHome();
}
