#include "game/scenes/story/GZWalkLayer.h"

#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/StoryOpening.h"

namespace {

constexpr float kTalkSeconds = 3.5f;

}  // namespace

bool GZWalkLayer::init(int) {
    if (!initFrame()) return false;
    StoryOpening::openWalk(frame(), walk_);
    engine::Size visible = frame().visibleSize();
    walk_.addHero({visible.width / 3, 2 * visible.height / 5});
    walk_.placePiecesAndCounter(WalkSet::Counter::Grey);
    frame().addCornerButtons(clickHandler());

    HeroTalk("snd/gz/go.wav", kTalkSeconds);
    scheduleUpdate();
    return true;
}

void GZWalkLayer::HeroTalk(const char* sound, float delay) {
    SoundManager::sharedSoundManager()->playEffectSound(sound);
    walk_.hero()->stopAndPlay("talk2");
    scheduleOnce([this](float dt) { HeroTalkOver(dt); }, delay, "HeroTalkOver");
}

void GZWalkLayer::HeroTalkOver(float) {
    walk_.hero()->stopAndPlay("walk");
    walk_.sidekick()->stopAndPlay("walk");
    walk_.setPaused(false);
}

void GZWalkLayer::update(float) {
    if (walk_.step() == WalkSet::Step::Won) {
        scheduleOnce([this](float dt) { goWin(dt); }, kWinDelay, "goWin");
    }
}

void GZWalkLayer::goWin(float) { follow<kGoWin>(); }
