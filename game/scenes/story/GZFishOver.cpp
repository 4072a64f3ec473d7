/*
 * Plays a timed scene that asks for no taps beyond the corner buttons. init() builds the stage and
 * the cast, and from then on each step schedules the next: finishTask() queues two spoken lines,
 * happFind() switches the animations and goRabitHome() leaves through the trigger about 20.5 s
 * after the start.
 */
#include "game/scenes/story/GZFishOver.h"

#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/StoryOpening.h"

bool GZFishOver::init(int) {
    if (!initFrame()) return false;
    engine::Widget* root =
        StoryOpening::openStage(frame(), {.layout = kLayout, .checkpoint = kCheckpoint});
    auto* stage = frame().find<engine::Widget>(root, layouttag::kBackdrop);
    visibleSize_ = frame().visibleSize();

    // The group already stands by the rabbit: no walk in.
    engine::Vec2 stop =
        StoryCast::hideMarker(frame().find<engine::Widget>(root, layouttag::kWalkStop));
    // Same layout and same offset of 100 as the end of the walk in GZFishStart, so the hero stands
    // where he stopped there.
    hero_ = StoryCast::hero(stage, {stop.x + 100, stop.y});
    sidekick_ = StoryCast::sidekickOn(hero_);
    boy_ = StoryCast::boyOn(hero_);

    engine::Vec2 rabbitAt = StoryCast::hideMarker(frame().find<engine::Widget>(root, kRabbitTag));
    rabbit_ = StoryCast::rabbit(stage, rabbitAt);
    rabbit_->stopAndPlay("talk1");

    StoryCast::mushroomRow(this, visibleSize_, mushrooms_);
    frame().addCornerButtons(clickHandler());
    scheduleOnce([this](float dt) { finishTask(dt); }, 0.5f, "GZFishOver::finishTask");
    return true;
}

void GZFishOver::finishTask(float) {
    // The rabbit speaks from 0.1 to 15.9 s and the hero from 15.8 to 17.6 s; happFind() at 17.8 s
    // leaves 0.2 s between.
    rabbit_->talk("snd/gz/ttl/r_find.wav", 0.1f, 15.8f);
    hero_->talk("snd/gz/ttl/h_gohome.wav", 15.8f, 1.8f);
    scheduleOnce([this](float dt) { happFind(dt); }, 15.8f + 1.8f + 0.2f, "GZFishOver::happFind");
}

void GZFishOver::happFind(float) {
    hero_->stopAndPlay("happy");
    sidekick_->stopAndPlay("happyjump");
    boy_->stopAndPlay("runhug");
    scheduleOnce([this](float dt) { goRabitHome(dt); }, 2.2f, "GZFishOver::goRabitHome");
}

void GZFishOver::goRabitHome(float) {
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    follow<kGoRabitHome>();
}
