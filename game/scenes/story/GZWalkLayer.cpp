/*
 * Joins a spoken instruction to a frame-driven walk that reacts to the child. init() builds the
 * scene, starts the line and the frame update; the walk stays paused until HeroTalkOver() releases
 * it. From then on update() advances walk_ through step(), and on Won it ends the idle help and
 * schedules goWin() 2.2 s later.
 */
#include "game/scenes/story/GZWalkLayer.h"

#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/IdleHelp.h"
#include "game/kit/StoryOpening.h"

namespace {

constexpr float kTalkSeconds = 3.5f;
constexpr const char* kInstruction = "snd/gz/go.wav";
constexpr int kHandZ = 111;

}  // namespace

bool GZWalkLayer::init(int) {
    if (!initFrame()) return false;
    StoryOpening::openWalk(frame(), walk_);
    engine::Size visible = frame().visibleSize();
    walk_.addHero({visible.width / 3, 2 * visible.height / 5});
    walk_.placePiecesAndCounter(WalkSet::Counter::Grey);
    frame().addCornerButtons(clickHandler());

    HeroTalk(kInstruction, kTalkSeconds);
    help_ = IdleHelp::attach(
        this, [this] { return hintAgain(); }, kInstruction);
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

// After a quiet spell: a tap at the height of a mushroom still on the way, ahead of the hero.
engine::Node* GZWalkLayer::hintAgain() {
    engine::Size visible = frame().visibleSize();
    // Ahead of the hero, who is placed at a third of the width: 720 against 400 when it is 1200.
    // Half the height serves when no mushroom qualifies.
    engine::Vec2 at{visible.width * 0.6f, visible.height / 2};
    for (int k = 0; k < WalkSet::kMushroomsPerPiece; ++k) {
        ArmatureModel* mushroom = walk_.mushroom(walk_.currentPiece(), k);
        if (mushroom && mushroom->isVisible() && mushroom->getParent()) {
            // The mushroom's position counts from its own parent, so it goes through world space
            // into this layer's. Only y is taken, since a tap sets the height.
            at.y = convertToNodeSpace(
                       mushroom->getParent()->convertToWorldSpace(mushroom->getPosition()))
                       .y;
            break;
        }
    }
    return IdleHelp::tapHint(this, at, kHandZ);
}

void GZWalkLayer::update(float) {
    if (walk_.step() == WalkSet::Step::Won) {
        if (help_) help_->finish();
        scheduleOnce([this](float dt) { goWin(dt); }, kWinDelay, "goWin");
    }
}

void GZWalkLayer::goWin(float) { follow<kGoWin>(); }
