/*
 * Runs a scripted conversation that ends in waiting for a tap. Each step plays its sound and
 * animation and schedules the next, from HeroWalk() through the question, the answer and the idea
 * to showPhone() at about 24.1 s; after that the story moves on only when onButton() gets the
 * phone's tag. The looping cry holds the background channel while the hero walks in, and speech
 * goes out as sound effects.
 */
#include "game/scenes/story/GZTalkBoy.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/IdleHelp.h"
#include "game/kit/StoryOpening.h"

namespace {

constexpr float kPhoneScale = 2.5f;
constexpr engine::Vec2 kPhonePlace{400, 530};
constexpr int kPhoneZ = 110;
constexpr float kSwingDegrees = 30;
constexpr float kSwingSeconds = 0.9f;

// The script, in seconds.
constexpr float kWalkAfter = 1.0f;
constexpr float kWalkSeconds = 3.5f;
constexpr float kAskSeconds = 2.1f;
constexpr float kBoyAnswers = 14.0f;
constexpr float kIdeaSeconds = 2.0f;
constexpr float kAgreeSeconds = 1.5f;

}  // namespace

bool GZTalkBoy::init(int) {
    if (!initFrame()) return false;
    StoryOpening::openWalk(frame(), walk_);
    engine::Size visible = frame().visibleSize();

    boy_ = walk_.addBoy();
    boy_->stopAndPlay("cry");
    // A quarter of the visible width left of the edge: with a width of 1200 he starts at x = -300
    // and walks to 600.
    walk_.addHero({-visible.width / 4, 2 * visible.height / 5});
    addPhone();
    walk_.placePiecesAndCounter(WalkSet::Counter::Coloured);
    frame().addCornerButtons(clickHandler());

    SoundManager::sharedSoundManager()->playBackgroundMusic("snd/gz/cry.mp3", true);
    scheduleOnce([this](float dt) { HeroWalk(dt); }, kWalkAfter, "HeroWalk");
    return true;
}

// The phone swings from the start, unseen until it is shown.
void GZTalkBoy::addPhone() {
    phone_ = engine::Button::create("picLMF/phone.png", "", "", engine::TextureResType::LOCAL);
    phone_->setScale(kPhoneScale);
    phone_->setPosition(kPhonePlace);
    phone_->setTag(kPhoneTag);
    // As a child of the hero the phone moves and scales with him, and kPhonePlace is measured in
    // his space.
    walk_.hero()->addChild(phone_, kPhoneZ);
    phone_->addTouchEventListener(clickHandler());
    phone_->setVisible(false);
    // Thirty degrees out and thirty back, 0.9 s each, so after 1.8 s the phone is at its first
    // angle again and does not drift.
    phone_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(kSwingSeconds, kSwingDegrees),
                                  engine::RotateBy::create(kSwingSeconds, -kSwingDegrees)})));
}

// The end point is taken now: a tap before this moment chose the height he walks in at.
void GZTalkBoy::HeroWalk(float) {
    walk_.hero()->stopAndPlay("walk");
    walk_.sidekick()->stopAndPlay("walk");
    engine::Vec2 to{frame().visibleSize().width / 2, walk_.targetHeight()};
    walk_.hero()->runAction(
        engine::Sequence::create({engine::MoveTo::create(kWalkSeconds, to),
                                  engine::CallFunc::create([this] { walkOver(); })}));
}

void GZTalkBoy::walkOver() {
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    HeroTalk("snd/gz/didihow.wav", kAskSeconds);
}

void GZTalkBoy::HeroTalk(const char* sound, float delay) {
    SoundManager::sharedSoundManager()->playEffectSound(sound);
    walk_.hero()->stopAndPlay("talk2");
    scheduleOnce([this](float dt) { HeroTalkOver(dt); }, delay, "HeroTalkOver");
}

void GZTalkBoy::HeroTalkOver(float) {
    walk_.hero()->stopAndPlay("walk");
    walk_.sidekick()->stopAndPlay("walk");
    // Flips whichever way he faces now, so a second call would turn him back.
    boy_->setScaleX(-boy_->getScaleX());
    boy_->stopAndPlay("crytalk");
    SoundManager::sharedSoundManager()->playEffectSound("snd/gz/diditalk.wav");
    scheduleOnce([this](float dt) { HeroAsk(dt); }, kBoyAnswers, "HeroAsk");
}

void GZTalkBoy::HeroAsk(float) {
    SoundManager::sharedSoundManager()->playEffectSound("snd/gz/idea.wav");
    walk_.hero()->stopAndPlay("talk2");
    scheduleOnce([this](float dt) { genBanAnser(dt); }, kIdeaSeconds, "genBanAnser");
}

void GZTalkBoy::genBanAnser(float) {
    walk_.hero()->stopAndPlay("walk");
    SoundManager::sharedSoundManager()->playEffectSound("snd/gz/genban/shangliang.wav");
    walk_.sidekick()->stopAndPlay("talk2");
    scheduleOnce([this](float dt) { showPhone(dt); }, kAgreeSeconds, "showPhone");
}

void GZTalkBoy::showPhone(float) {
    walk_.sidekick()->stopAndPlay("walk");
    phone_->setVisible(true);
    // Attached only now, so the hint cannot point at a phone that is still hidden.
    IdleHelp::attach(
        this,
        [this] {
            // The phone's position counts from its parent, so the hint goes into that same parent,
            // one layer above the phone.
            return IdleHelp::tapHint(phone_->getParent(), phone_->getPosition(), kPhoneZ + 1);
        },
        "snd/gz/genban/shangliang.wav");
}

void GZTalkBoy::onButton(int tag) {
    // The corner buttons were given the same click handler, so other tags must not advance the
    // story.
    if (tag != kPhoneTag) return;
    follow<kPhone>();
}
