#include "game/scenes/story/GZTaskOver.h"

#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/StoryCast.h"
#include "game/kit/StoryEnd.h"
#include "game/kit/StoryOpening.h"

bool GZTaskOver::init(int) {
    if (!initFrame()) return false;
    engine::Widget* root =
        StoryOpening::openStage(frame(), {.layout = kLayout, .checkpoint = kCheckpoint});
    auto* stage = frame().find<engine::Widget>(root, layouttag::kBackdrop);
    visibleSize_ = frame().visibleSize();

    // The hero faces the chief here, so he is not mirrored; the boy stayed with the child.
    engine::Vec2 stop =
        StoryCast::hideMarker(frame().find<engine::Widget>(root, layouttag::kWalkStop));
    hero_ = StoryCast::hero(stage, {stop.x + 100, stop.y}, false);
    sidekick_ = StoryCast::sidekickOn(hero_);
    engine::Vec2 chiefAt = StoryCast::hideMarker(frame().find<engine::Widget>(root, kChiefTag));
    chief_ = ArmatureModel::createOrEmpty(Figure::Chief);
    chief_->setScale(0.5f);
    chief_->setScaleX(-chief_->getScaleX());
    stage->addChild(chief_, StoryCast::kHeroZ);
    chief_->setPosition(chiefAt);
    chief_->stopAndPlay("idle");
    frame().addCornerButtons(clickHandler());

    // The first burst's applause is cut off at once; the second one's plays.
    GameData::showLihua(this, visibleSize_);
    SoundManager::sharedSoundManager()->stopAllEffectSound();
    chief_->talk("snd/gz/over/cunz_guli.wav", 0.1f, 4.8f);
    hero_->talk("snd/gz/over/hero_tks.wav", 4.8f, 3.5f);
    scheduleOnce([this](float dt) { finishTask(dt); }, 4.8f + 3.5f + 0.2f,
                 "GZTaskOver::finishTask");
    return true;
}

void GZTaskOver::finishTask(float) {
    GameData::showLihua(this, visibleSize_);
    scheduleOnce([this](float dt) { happFind(dt); }, 5.0f, "GZTaskOver::happFind");
}

// The end of the story counts chapter 1 as finished, then takes the way home: ad code 1 and
// the chapter board, which celebrates.
void GZTaskOver::happFind(float) {
    StoryEnd::finishChapterOne();
    goHome();
}
