/*
 * Runs a reunion as a chain in which each step starts the next. init sends the hero's group, the
 * boy and the child moving at once. The boy's arrival starts the hug, while the hero's own action
 * sequence ends it through HugOver. From there each handler starts its lines and schedules the
 * next by their length, until Leave follows its trigger.
 */
#include "game/scenes/story/GZFindgz.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/StoryOpening.h"

namespace {

constexpr float kRunSeconds = 3.0f;
// Counted from the hero's arrival. He and the boy both run for kRunSeconds, so Hug comes at 3 s
// and HugOver at 3 + 5 = 8; a separate run time for either would change the length of the hug.
constexpr float kHugSeconds = 5.0f;

// Faces the figure the other way at the scale it has.
void mirror(ArmatureModel* figure) { figure->setScaleX(-figure->getScaleX()); }

}  // namespace

// No checkpoint here: a story left now resumes at the fish chapter's end.
bool GZFindgz::init(int) {
    if (!initFrame()) return false;
    engine::Widget* root = StoryOpening::openStage(frame(), {.layout = kLayout, .flush = true});
    auto* stage = frame().find<engine::Widget>(root, layouttag::kBackdrop);
    visibleSize_ = frame().visibleSize();

    // The hidden marker's position is the spot where the hero stops; he starts at x -100 on the
    // same height, so he moves straight across.
    addGroup(stage,
             StoryCast::hideMarker(frame().find<engine::Widget>(root, layouttag::kWalkStop)));
    addChildren(stage, root);
    StoryCast::mushroomRow(this, visibleSize_, mushrooms_);
    frame().addCornerButtons(clickHandler());

    // The stop of all effects right after the fireworks cuts their applause: only the
    // cheer and the tune are heard.
    SoundManager* sound = SoundManager::sharedSoundManager();
    GameData::showLihua(this, visibleSize_);
    sound->stopAllEffectSound();
    sound->playEffectSound("snd/gz/over/jiejie.wav");
    sound->playBackgroundMusic("snd/gz/over/chongfeng.mp3");
    return true;
}

// The rabbit walks with the group now; the boy runs in on his own.
void GZFindgz::addGroup(engine::Node* stage, engine::Vec2 stop) {
    hero_ = StoryCast::hero(stage, {-100, stop.y});
    sidekick_ = StoryCast::sidekickOn(hero_);
    ArmatureModel* rabbit = ArmatureModel::createOrEmpty(Figure::Rabbit);
    // A child of the hero, the rabbit is carried along by his move and needs none of its own.
    hero_->addChild(rabbit, 1);
    rabbit->setScale(0.8f);
    // The flip negates the scale already set, so it must follow setScale: 0.8 becomes -0.8 across.
    // A second call would turn the figure back.
    mirror(rabbit);
    rabbit->setPosition(550, -100);
    rabbit->stopAndPlay("walk");
    hero_->runAction(engine::Sequence::create(engine::MoveTo::create(kRunSeconds, stop),
                                              engine::DelayTime::create(kHugSeconds),
                                              engine::CallFunc::create([this] { HugOver(); })));
}

void GZFindgz::addChildren(engine::Node* stage, engine::Widget* root) {
    // Set before either run is created, because both the boy's and the child's moves end relative
    // to it.
    meeting_ = StoryCast::hideMarker(frame().find<engine::Widget>(root, kMeetingTag));
    boy_ = ArmatureModel::createOrEmpty(Figure::Boy);
    boy_->setScale(0.3f);
    mirror(boy_);
    stage->addChild(boy_, 2);
    boy_->setPosition(-100, meeting_.y);
    boy_->stopAndPlay("runhug");
    // The boy stops 80 short of the meeting point, which the child reaches in the same 3 s, so
    // they end side by side. His arrival alone starts the hug for both.
    boy_->runAction(
        engine::Sequence::create(engine::MoveTo::create(kRunSeconds, {meeting_.x - 80, meeting_.y}),
                                 engine::CallFunc::create([this] { Hug(); })));

    engine::Vec2 childAt = StoryCast::hideMarker(frame().find<engine::Widget>(root, kChildTag));
    child_ = ArmatureModel::createOrEmpty(Figure::LostChild);
    child_->setScale(0.6f);
    stage->addChild(child_, StoryCast::kHeroZ);
    child_->setPosition(childAt);
    child_->stopAndPlay("runhug");
    child_->runAction(engine::Sequence::create(engine::MoveTo::create(kRunSeconds, meeting_)));
}

void GZFindgz::Hug() {
    boy_->stopAndPlay("hug");
    child_->stopAndPlay("hug");
}

void GZFindgz::HugOver() {
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    boy_->stopAndPlay("talk1");
    child_->stopAndPlay("talk1");
    boy_->talk("snd/gz/find/thanks.wav", 0.1f, 8.8f);
    // The line takes 0.1 s of delay and 8.8 s of talk, ending at 8.9; the next step comes at 9.0.
    scheduleOnce([this](float dt) { youAWelcome(dt); }, 8.8f + 0.2f, "GZFindgz::youAWelcome");
}

void GZFindgz::youAWelcome(float) {
    // HugOver put the child into its talking animation without a timed line, so it is ended here
    // by hand.
    child_->stopTalk();
    hero_->talk("snd/gz/find/h_welcome.wav", 0.1f, 8.8f);
    sidekick_->talk("snd/gz/find/genban_task.wav", 8.8f, 3.1f);
    // The sidekick's line starts at 8.8 s and ends at 11.9, so the step at 12.1 waits for both
    // speakers.
    scheduleOnce([this](float dt) { goCunzhang(dt); }, 8.8f + 3.1f + 0.2f, "GZFindgz::goCunzhang");
}

void GZFindgz::goCunzhang(float) {
    hero_->talk("snd/gz/find/h_gohome.wav", 0.1f, 4.5f);
    scheduleOnce([this](float dt) { Leave(dt); }, 4.5f + 0.2f, "GZFindgz::Leave");
}

// The children wave through the page turn.
void GZFindgz::Leave(float) {
    boy_->stopAndPlay("bye");
    child_->stopAndPlay("bye");
    follow<kLeave>();
}
