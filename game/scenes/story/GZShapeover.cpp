/*
 * Plays two spoken lines and then sends the group off to the right. init() fills walk_ with the
 * figures, and one timer starts HeroWalk(), whose action sequence calls walkOver(). No update() or
 * step() drives walk_ here, so the figures move by actions alone.
 */
#include "game/scenes/story/GZShapeover.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/StoryOpening.h"

namespace {

constexpr float kHeroLine = 2.5f;
constexpr float kBoyLine = 2.5f;
// The boy's line runs from 2.5 to 5.0 s; 2.5 + 2.5 + 0.3 = 5.3 s leaves a short pause before they
// move.
constexpr float kWalkAfter = kHeroLine + kBoyLine + 0.3f;
constexpr float kWalkSeconds = 3.5f;
constexpr float kHeroPast = 200;
constexpr float kBoyPast = 350;

}  // namespace

bool GZShapeover::init(int) {
    if (!initFrame()) return false;
    StoryOpening::openWalk(frame(), walk_, kCheckpoint);
    engine::Size visible = frame().visibleSize();

    boy_ = walk_.addBoy();
    walk_.addHero({visible.width / 2, 2 * visible.height / 5});
    walk_.placePiecesAndCounter(WalkSet::Counter::Coloured);
    frame().addCornerButtons(clickHandler());

    walk_.hero()->talk("snd/shape/gofind.wav", 0.1f, kHeroLine);
    boy_->talk("snd/shape/itsgood.wav", kHeroLine, kBoyLine);
    scheduleOnce([this](float dt) { HeroWalk(dt); }, kWalkAfter, "HeroWalk");
    return true;
}

// Both moves take the height the last tap chose.
void GZShapeover::HeroWalk(float) {
    const float width = frame().visibleSize().width;
    const float height = walk_.targetHeight();
    walk_.hero()->stopAndPlay("walk");
    walk_.sidekick()->stopAndPlay("walk");
    walk_.hero()->runAction(
        engine::Sequence::create({engine::MoveTo::create(kWalkSeconds, {width + kHeroPast, height}),
                                  engine::CallFunc::create([this] { walkOver(); })}));
    // The boy ends 150 further right than the hero, 350 against 200 past the edge. Both moves last
    // 3.5 s, so he too has arrived when the hero's callback leaves the scene.
    boy_->runAction(engine::MoveTo::create(kWalkSeconds, {width + kBoyPast, height}));
    boy_->stopAndPlay("walk");
}

void GZShapeover::walkOver() { follow<kWalkOver>(); }
