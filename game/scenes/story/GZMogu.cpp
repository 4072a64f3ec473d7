/*
 * Stages a short talk that gives way to a looping background sound, then leaves by itself. init()
 * resets the audio, places both figures and queues their lines; two timers then fire at 5.8 s, one
 * for the hero's pose and one for the crying, and playCry() schedules goTalkLayer(), which fires
 * the trigger at about 10.3 s.
 */
#include "game/scenes/story/GZMogu.h"

#include "engine/scene/SpriteFrameCache.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/promo/UIDtBtn.h"

namespace {

// Story corner home button, and no music button at all.
const FrameDeviations kFrame{
    .music = FrameDeviations::MusicButton::None,
};

constexpr float kVolume = 0.9f;
constexpr float kHeroScale = 0.2f;
constexpr float kSidekickScale = 0.15f;
constexpr float kApart = 100;
constexpr float kHeroLine = 3.8f;
constexpr float kSidekickLine = 2.0f;
constexpr float kCryBeforeLeaving = 4.5f;

}  // namespace

GZMogu::GZMogu() : SceneLayer(kFrame) {}

void GZMogu::addOverlays(engine::Scene* scene) { UIDtBtn::PopDating(scene); }

bool GZMogu::init(int) {
    if (!initFrame()) return false;
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopAllEffectSound();
    // Silence comes first: spoken lines use the background channel, so a stop after the talk()
    // calls could cut them off.
    sound->stopBackgroundMusic();
    sound->setBackgroundMusicVolume(kVolume);
    frame().loadLayout(kLayout);
    GameData::sharedGameData()->setGzTaskIdx(1);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pics/plist/lezhilist.plist",
                                                                     "pics/plist/lezhilist.ruvex");
    frame().readVisibleArea();
    visibleSize_ = frame().visibleSize();
    castFigures();
    frame().addCornerButtons(clickHandler());

    hero_->talk("snd/gz/sofast.wav", 0, kHeroLine);
    sidekick_->talk("snd/gz/genban/czkx.wav", kHeroLine, kSidekickLine);
    // Due when the second line ends, 3.8 + 2.0 = 5.8 s. The crying takes over the background
    // channel, so an earlier start would cut into the talk.
    scheduleOnce([this](float dt) { playCry(dt); }, kHeroLine + kSidekickLine, "playCry");
    scheduleOnce([this](float dt) { heroThink(dt); }, kHeroLine + kSidekickLine, "heroThink");
    return true;
}

void GZMogu::castFigures() {
    const float ground = visibleSize_.height / 3;
    hero_ = ArmatureModel::createOrEmpty(Figure::Hero);
    hero_->setScale(kHeroScale);
    // setScale() writes both axes, so the mirroring has to follow it; the other way round the
    // minus sign would be lost.
    hero_->setScaleX(-kHeroScale);
    // Anchored at the bottom centre, so the y set below is the line the figure stands on.
    hero_->setAnchorPoint({0.5f, 0});
    addChild(hero_, 2);
    hero_->setPosition(visibleSize_.width / 2 - kApart, ground);

    sidekick_ = ArmatureModel::createOrEmpty(Figure::Sidekick);
    sidekick_->setScale(kSidekickScale);
    sidekick_->setScaleX(-kSidekickScale);
    sidekick_->setAnchorPoint({0.5f, 0});
    addChild(sidekick_, 1);
    sidekick_->setPosition(visibleSize_.width / 2 + kApart, ground);
}

void GZMogu::heroThink(float) { hero_->stopAndPlay("think"); }

void GZMogu::playCry(float) {
    SoundManager::sharedSoundManager()->playBackgroundMusic("snd/gz/cry.mp3", true);
    scheduleOnce([this](float dt) { goTalkLayer(dt); }, kCryBeforeLeaving, "goTalkLayer");
}

void GZMogu::goTalkLayer(float) { follow<kGoTalkLayer>(); }
