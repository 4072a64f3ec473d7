/*
 * Chains a walk in, one spoken line and a walk off. Movement and timers take turns: the end of the
 * first walk calls toShoe(), a timer there starts HeroWalk(), and the last step of that action
 * sequence calls walkOver() to fire the trigger. Only the hero is moved; the friends are attached
 * to him and merely change animation.
 */
#include "game/scenes/story/GZRiverOver.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/StoryOpening.h"

namespace {

constexpr float kWalkInSeconds = 2.0f;
constexpr float kWalkOffSeconds = 5.5f;

}  // namespace

bool GZRiverOver::init(int) {
    if (!initFrame()) return false;
    // This layout is added as it stands, without centring: its scenery starts at x = 0.
    engine::Widget* root =
        StoryOpening::openStage(frame(), {.layout = kLayout,
                                          .flush = true,
                                          .checkpoint = kCheckpoint,
                                          .placement = SceneFrame::Placement::AsItStands});
    auto* stage = frame().find<engine::Widget>(root, layouttag::kBackdrop);
    visibleSize_ = frame().visibleSize();

    engine::Vec2 stop =
        StoryCast::hideMarker(frame().find<engine::Widget>(root, layouttag::kWalkStop));
    hero_ = StoryCast::hero(stage, {-100, stop.y});
    StoryCast::walkIn(hero_, {stop.x + 100, stop.y}, kWalkInSeconds, [this] { toShoe(); });
    sidekick_ = StoryCast::sidekickOn(hero_);
    boy_ = StoryCast::boyOn(hero_);
    StoryCast::mushroomRow(this, visibleSize_, mushrooms_);
    frame().addCornerButtons(clickHandler());
    return true;
}

void GZRiverOver::toShoe() {
    hero_->talk("snd/gz/river/goon.wav", 0.1f, 2.6f);
    // The line runs from 0.1 to 2.7 s and the walk starts at 2.9 s, so he does not leave while
    // speaking.
    scheduleOnce([this](float dt) { HeroWalk(dt); }, 2.6f + 0.3f, "GZRiverOver::HeroWalk");
}

void GZRiverOver::HeroWalk(float) {
    walkOffY_ = hero_->getPositionY();
    // The target keeps his present height, so he moves level, and lies 200 past the visible width;
    // the callback waits for the full 5.5 s.
    hero_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kWalkOffSeconds, {visibleSize_.width + 200, walkOffY_}),
        engine::CallFunc::create([this] { walkOver(); })));
    hero_->stopAndPlay("walk");
    sidekick_->stopAndPlay("walk");
    boy_->stopAndPlay("walk");
}

void GZRiverOver::walkOver() { follow<kWalkOver>(); }
