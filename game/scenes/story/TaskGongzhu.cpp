/*
 * Plays the opening talk in the village on two tracks that run side by side. The chief paces on a
 * pair of timers that start each other, while the view pans, the hero walks up and HeroWalkOver()
 * begins the talk. cunzhangSigh() joins the tracks by stopping the pacing; from there each step
 * leads to the next until goTaskIII() fires the trigger. Chief and hero are children of village_
 * and are placed by marks_, so the markers must be read before castFigures().
 */
#include "game/scenes/story/TaskGongzhu.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/ImageView.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/StoryOpening.h"

namespace {

// Any released key goes home, through tiles off; there is no music button.
const FrameDeviations kFrame{
    .corners = FrameDeviations::Corners::Wide,
    .music = FrameDeviations::MusicButton::None,
    .backKey = FrameDeviations::BackKey::AnyKey,
};

constexpr int kFigureZ = 1;
constexpr float kVillageScale = 0.3f;
constexpr float kSidekickScale = 0.6f;
constexpr engine::Vec2 kSidekickPlace{400, -100};

// The script, in seconds.
constexpr float kPanAfter = 1.5f;
constexpr float kPanSeconds = 2.0f;
// Equals kPanAfter + kPanSeconds, 1.5 + 2.0, so the hero sets off as the pan ends; change the
// three together.
constexpr float kHeroWaits = 3.5f;
constexpr float kHeroWalks = 2.0f;
constexpr float kSighAfter = 4.0f;
constexpr float kTalkAfterSigh = 2.1f;
constexpr float kChiefLine = 9.5f;
constexpr float kHeroLine = 2.9f;
constexpr float kSidekickLine = 1.8f;
constexpr float kTurnAfter = 1.1f;
constexpr float kLeaveSeconds = 5.5f;
constexpr float kLeavePast = 200;

// Indexes into marks_: the chief paces between P1 and P0, the hero comes from P3 to P2 and leaves
// past P3.
enum Mark { P0, P1, P2, P3 };

// Sets a direction instead of flipping: from 0.3 or -0.3 a sign of -1 gives -0.3, so repeating a
// call changes nothing.
void face(ArmatureModel* figure, float sign) {
    figure->setScaleX(sign * std::fabs(figure->getScaleX()));
}

}  // namespace

TaskGongzhu::TaskGongzhu() : SceneLayer(kFrame) {}

bool TaskGongzhu::init(int) {
    if (!initFrame()) return false;
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    SoundManager::sharedSoundManager()->setBackgroundMusicVolume(StoryOpening::kStoryVolume);
    GameData::sharedGameData()->setGzTaskIdx(0);

    frame().readVisibleArea();
    visibleSize_ = frame().visibleSize();
    engine::Widget* root = frame().loadLayout(kLayout);
    village_ = frame().find<engine::ImageView>(root, layouttag::kBackdrop);
    for (int i = 0; i < kMarkers; ++i) {
        if (auto* mark =
                village_ ? dynamic_cast<engine::Node*>(village_->getChildByTag(i)) : nullptr) {
            // Markers only give places; their positions are in the village's space, the same one
            // the figures added to it use.
            mark->setVisible(false);
            marks_[i] = mark->getPosition();
        }
    }
    castFigures();

    frame().addCornerButtons(clickHandler());
    SoundManager::sharedSoundManager()->playBackgroundMusic("snd/birds.mp3");
    scheduleOnce([this](float dt) { showCunzi(dt); }, kPanAfter, "showCunzi");
    walkCunzhang(0);
    return true;
}

void TaskGongzhu::castFigures() {
    // The sun hangs on the layer, not on the village, so showCunzi() has to move it separately.
    sun_ = ArmatureModel::createOrEmpty(Figure::Sun);
    addChild(sun_, kFigureZ);
    sun_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    sun_->setScale(1);
    sun_->stopAndPlay("go");

    chief_ = ArmatureModel::createOrEmpty(Figure::Chief);
    chief_->setScale(kVillageScale);
    village_->addChild(chief_, kFigureZ);
    chief_->setPosition(marks_[P1]);
    chief_->stopAndPlay("worrywalk");

    hero_ = ArmatureModel::createOrEmpty(Figure::Hero);
    hero_->setScale(kVillageScale);
    village_->addChild(hero_, kFigureZ);
    hero_->setPosition(marks_[P3]);
    hero_->stopAndPlay("walk");
    hero_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kHeroWaits), engine::MoveTo::create(kHeroWalks, marks_[P2]),
         engine::CallFunc::create([this] { HeroWalkOver(); })}));

    // Inside the hero, mirrored: it turns with him and always faces the other way.
    sidekick_ = ArmatureModel::createOrEmpty(Figure::Sidekick);
    hero_->addChild(sidekick_, kFigureZ);
    sidekick_->setScale(kSidekickScale);
    sidekick_->setScaleX(-kSidekickScale);
    sidekick_->setPosition(kSidekickPlace);
    sidekick_->stopAndPlay("walk");
}

void TaskGongzhu::walkCunzhang(float) {
    face(chief_, 1);
    chief_->runAction(engine::MoveTo::create(wakldual, marks_[P0]));
    // One leg hands over to the other: the timer lasts as long as the move, so he turns on
    // arrival, and the pair repeats until cunzhangSigh() unschedules it.
    scheduleOnce([this](float dt) { walkCunzhangII(dt); }, wakldual, "walkCunzhangII");
}

void TaskGongzhu::walkCunzhangII(float) {
    face(chief_, -1);
    chief_->runAction(engine::MoveTo::create(wakldual, marks_[P1]));
    scheduleOnce([this](float dt) { walkCunzhang(dt); }, wakldual, "walkCunzhang");
}

void TaskGongzhu::showCunzi(float) {
    const float dy = visibleSize_.height;
    engine::Vec2 village = village_->getPosition();
    engine::Vec2 sun = sun_->getPosition();
    // Up by one visible height, which brings into view what lay one screen below; the figures
    // inside the village go along.
    village_->runAction(engine::MoveTo::create(kPanSeconds, {village.x, village.y + dy}));
    sun_->runAction(engine::MoveTo::create(kPanSeconds, {sun.x, sun.y + dy}));
}

void TaskGongzhu::HeroWalkOver() {
    sidekick_->talk("snd/task/gongzhu/g0.mp3", 0.1f, 1.8f);
    hero_->talk("snd/task/gongzhu/h0.mp3", 1.8f, 2.5f);
    scheduleOnce([this](float dt) { cunzhangSigh(dt); }, kSighAfter, "cunzhangSigh");
}

void TaskGongzhu::cunzhangSigh(float) {
    hero_->getAnimation()->stop();
    sidekick_->getAnimation()->stop();
    // Either timer may be the one pending, so both go; one left over would send him pacing again
    // during the sigh. stopAllActions() ends the leg he is on.
    unschedule("walkCunzhang");
    unschedule("walkCunzhangII");
    chief_->stopAllActions();
    face(chief_, -1);
    chief_->stopAndPlay("sigh");
    scheduleOnce([this](float dt) { cunzhangTalk(dt); }, kTalkAfterSigh, "cunzhangTalk");
}

void TaskGongzhu::cunzhangTalk(float) {
    chief_->talk("snd/task/gongzhu/c0.mp3", 0.1f, kChiefLine);
    heroAnser(kChiefLine);
}

void TaskGongzhu::heroAnser(float delay) {
    // With a delay of 9.5 the chief speaks from 0.1 to 9.6 s, the hero from 9.6 to 12.5 s and the
    // sidekick from 12.4 to 14.2 s, when goTask() follows.
    hero_->talk("snd/task/gongzhu/h1.mp3", delay + 0.1f, kHeroLine);
    sidekick_->talk("snd/task/gongzhu/g1.mp3", delay + kHeroLine, kSidekickLine);
    scheduleOnce([this](float dt) { goTask(dt); }, delay + kHeroLine + kSidekickLine, "goTask");
}

void TaskGongzhu::goTask(float) {
    hero_->stopAndPlay("talk");
    SoundManager::sharedSoundManager()->playEffectSound("snd/task/gongzhu/h2.mp3");
    hero_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTurnAfter), engine::CallFunc::create([this] { goTaskII(); })}));
}

void TaskGongzhu::goTaskII() {
    face(hero_, -1);
    sidekick_->stopAndPlay("walk");
    // Has to come before the new move, which it would otherwise cancel as well.
    hero_->stopAllActions();
    hero_->runAction(
        engine::MoveTo::create(kLeaveSeconds, {marks_[P3].x + kLeavePast, marks_[P3].y}));
    hero_->stopAndPlay("walk");
    scheduleOnce([this](float dt) { goTaskIII(dt); }, kLeaveSeconds, "goTaskIII");
}

void TaskGongzhu::goTaskIII(float) { follow<kGoTaskIII>(); }
