/*
 * Joins a walk-in to a short timed exchange. init() builds the stage, puts the hero at x = -100
 * and starts his walk; reaching the stop calls toShoe(), which queues both lines and the timer
 * that makes goRabit() leave.
 */
#include "game/scenes/story/GZKeyOver.h"

#include "game/kit/ArmatureModel.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/StoryOpening.h"

namespace {

constexpr float kWalkInSeconds = 2.0f;

}  // namespace

bool GZKeyOver::init(int) {
    if (!initFrame()) return false;
    engine::Widget* root =
        StoryOpening::openStage(frame(), {.layout = kLayout, .checkpoint = kCheckpoint});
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

// The hero's line starts 0.1 s before the sidekick's time is up and cuts its end off: both
// speak on the one background channel.
void GZKeyOver::toShoe() {
    sidekick_->talk("snd/gz/key/genban_right.wav", 0.1f, 2.0f);
    hero_->talk("snd/gz/key/goon.wav", 2.0f, 2.2f);
    // The second line ends at 2.0 + 2.2 = 4.2 s, so leaving at 4.3 s lets it finish with 0.1 s to
    // spare.
    scheduleOnce([this](float dt) { goRabit(dt); }, 2.0f + 2.2f + 0.1f, "GZKeyOver::goRabit");
}

void GZKeyOver::goRabit(float) { follow<kGoRabit>(); }
