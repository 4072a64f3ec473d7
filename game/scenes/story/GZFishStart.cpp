/*
 * Runs a dialogue driven first by a movement and then by timers. init() sets the stage and starts
 * the walk, whose completion callback toShoe() queues a question and its answer; receiveASK() adds
 * the hero's reply, and goTTL() stops the background channel and fires the trigger.
 */
#include "game/scenes/story/GZFishStart.h"

#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/StoryOpening.h"

namespace {

constexpr float kWalkInSeconds = 4.0f;

}  // namespace

// No checkpoint here: a story left now resumes at the key outro.
bool GZFishStart::init(int) {
    if (!initFrame()) return false;
    engine::Widget* root = StoryOpening::openStage(frame(), {.layout = kLayout, .flush = true});
    auto* stage = frame().find<engine::Widget>(root, layouttag::kBackdrop);
    visibleSize_ = frame().visibleSize();

    engine::Vec2 stop =
        StoryCast::hideMarker(frame().find<engine::Widget>(root, layouttag::kWalkStop));
    hero_ = StoryCast::hero(stage, {-100, stop.y});
    // toShoe() needs rabbit_, which is set only further down; that works because the callback
    // waits for the end of the four-second walk.
    StoryCast::walkIn(hero_, {stop.x + 100, stop.y}, kWalkInSeconds, [this] { toShoe(); });
    sidekick_ = StoryCast::sidekickOn(hero_);
    boy_ = StoryCast::boyOn(hero_);

    engine::Vec2 rabbitAt = StoryCast::hideMarker(frame().find<engine::Widget>(root, kRabbitTag));
    rabbit_ = StoryCast::rabbit(stage, rabbitAt);
    rabbit_->stopAndPlay("worry");

    StoryCast::mushroomRow(this, visibleSize_, mushrooms_);
    frame().addCornerButtons(clickHandler());
    return true;
}

void GZFishStart::toShoe() {
    hero_->talk("snd/gz/ttl/h_ask.wav", 0.1f, 5.5f);
    rabbit_->talk("snd/gz/ttl/r_askhelp.wav", 5.5f, 6.8f);
    // The answer runs from 5.5 to 12.3 s, so the next line waits until 12.5 s: 5.5 + 6.8 + 0.2.
    scheduleOnce([this](float dt) { receiveASK(dt); }, 5.5f + 6.8f + 0.2f,
                 "GZFishStart::receiveASK");
}

void GZFishStart::receiveASK(float) {
    hero_->talk("snd/gz/ttl/h_ttl.wav", 0.1f, 3.0f);
    scheduleOnce([this](float dt) { goTTL(dt); }, 3.0f + 0.2f, "GZFishStart::goTTL");
}

void GZFishStart::goTTL(float) {
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    follow<kGoTTL>();
}
