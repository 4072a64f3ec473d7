/*
 * Plays a phone conversation against fixed timers and ends it with a button that follows the go
 * trigger. init reads the figures' places off layout markers, casts the figures and starts the
 * hero's report. Two timers set there bring the chief's answer and the closing exchange, and the
 * second of them sets a third that shows the button. HeroTalk uses hero_ at once, so the casting
 * has to come before it.
 */
#include "game/scenes/story/CallLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/IdleHelp.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/StoryOpening.h"

namespace {

// The arrow has no line of its own: this one asks for the tap.
constexpr const char* kGoLine = "snd/help/call_go.wav";

constexpr float kPulse = 1.1f;
constexpr engine::Vec2 kBoyBesideHero{50, 20};
constexpr engine::Vec2 kSidekickPlace{400, -100};

// The script, in seconds.
constexpr float kChiefAnswers = 10.0f;
constexpr float kReportSeconds = 9.5f;
// Counted from init, like kChiefAnswers. The chief's answer starts at 10 s with a 0.1 s delay and
// 15 s of talk, so it ends at 25.1, just before this.
constexpr float kHeroAgrees = 26.0f;
// Counted from HeroTalkOver, not from init, so the button appears at 26 + 10 = 36 s.
constexpr float kGoAfter = 10.0f;

void mirror(ArmatureModel* figure, float scale) {
    // setScale writes both axes, so the negative X has to come after it or the flip would be lost.
    figure->setScale(scale);
    figure->setScaleX(-scale);
}

}  // namespace

bool CallLayer::init(int) {
    if (!initFrame()) return false;
    // Taps away from the buttons are claimed and do nothing.
    StoryOpening::open(
        frame(), [](engine::Touch*, engine::Event*) { return true; }, kCheckpoint);

    engine::Widget* root = frame().loadLayout(kLayout);
    auto* picture = frame().find<engine::ImageView>(root, layouttag::kBackdrop);
    auto* chiefPlace = frame().find<engine::ImageView>(picture, kChiefPlaceTag);
    auto* forest = frame().find<engine::ImageView>(picture, kForestTag);
    auto* heroPlace = frame().find<engine::ImageView>(forest, kHeroPlaceTag);
    goButton_ = frame().find<engine::Button>(picture, kGoTag);
    chiefPlace->setVisible(false);
    heroPlace->setVisible(false);
    // Each place is in its marker's parent's coordinates, so castFigures must add the chief to the
    // picture and the hero to the forest.
    chiefPlace_ = chiefPlace->getPosition();
    heroPlace_ = heroPlace->getPosition();
    goButton_->setVisible(false);
    GameData::DoScale(goButton_, kPulse);
    goButton_->addTouchEventListener(clickHandler());

    castFigures(picture, forest);
    frame().addCornerButtons(clickHandler());

    scheduleOnce([this](float dt) { cunzhangTalk(dt); }, kChiefAnswers, "cunzhangTalk");
    HeroTalk("snd/gz/tocunzhang.wav", kReportSeconds);
    scheduleOnce([this](float dt) { HeroTalkOver(dt); }, kHeroAgrees, "HeroTalkOver");
    return true;
}

void CallLayer::castFigures(engine::ImageView* picture, engine::ImageView* forest) {
    chief_ = ArmatureModel::createOrEmpty(Figure::Chief);
    mirror(chief_, 0.4f);
    picture->addChild(chief_, 1);
    chief_->setPosition(chiefPlace_);
    chief_->stopAndPlay("idle");

    boy_ = ArmatureModel::createOrEmpty(Figure::Boy);
    mirror(boy_, 0.1f);
    forest->addChild(boy_, 2);
    boy_->setPosition(heroPlace_ + kBoyBesideHero);
    boy_->stopAndPlay("cry");

    hero_ = ArmatureModel::createOrEmpty(Figure::Hero);
    mirror(hero_, 0.2f);
    forest->addChild(hero_, 2);
    hero_->setPosition(heroPlace_);

    sidekick_ = ArmatureModel::createOrEmpty(Figure::Sidekick);
    mirror(sidekick_, 0.6f);
    // As the hero's child the sidekick inherits his scale and flip: -0.2 times -0.6 gives 0.12
    // across, so the two flips cancel.
    hero_->addChild(sidekick_, 1);
    sidekick_->setPosition(kSidekickPlace);
}

void CallLayer::HeroTalk(const char* sound, float) {
    SoundManager::sharedSoundManager()->playBackgroundMusic(sound, false);
    hero_->stopAndPlay("talk2");
}

void CallLayer::cunzhangTalk(float) {
    chief_->talk("snd/gz/cunzhang/goodjob.wav", 0.1f, 15.0f);
    hero_->stopAndPlay("walk");
    sidekick_->stopAndPlay("walk");
}

void CallLayer::HeroTalkOver(float) {
    SoundManager::sharedSoundManager()->playEffectSound("snd/gz/yuanyi.wav");
    // Both lines are queued now and kept apart by their delays: the chief's runs from 0.8 to 5.6
    // s, the hero's from 6.0 to 9.5, inside the 10 s before showGo.
    chief_->talk("snd/gz/cunzhang/xingzhuang.wav", 0.8f, 4.8f);
    hero_->talk("snd/gz/teach.wav", 6.0f, 3.5f);
    scheduleOnce([this](float dt) { showGo(dt); }, kGoAfter, "showGo");
}

void CallLayer::showGo(float) {
    sidekick_->stopAndPlay("walk");
    goButton_->setVisible(true);
    IdleHelp::attach(
        this,
        [this] {
            return IdleHelp::tapHint(goButton_->getParent(), goButton_->getPosition(),
                                     goButton_->getLocalZOrder() + 1);
        },
        kGoLine);
}

void CallLayer::onButton(int tag) {
    // The corner buttons share this click handler, so other tags must be let through without
    // leaving the scene.
    if (tag != kGoTag) return;
    follow<kGo>();
}
