/*
 * Runs the fixed opening steps of a scene against its SceneFrame: sound, settings, touch input,
 * visible area and layout. The forest openings share one sequence, with the walking scenes adding
 * ground on top, while stages and puzzles each have their own.
 */
#include "game/kit/StoryOpening.h"

#include <utility>

#include "engine/input/Touch.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/DragMerge.h"
#include "game/kit/SceneFrame.h"
#include "game/kit/WalkSet.h"

namespace {

constexpr int kAdCode = 1001;

}  // namespace

void StoryOpening::open(SceneFrame& frame, TouchBegan touchBegan, std::optional<int> checkpoint) {
    GameData::showAd(kAdCode);
    silence();
    SceneFrame::seedRandom();
    GameData::sharedGameData()->Doflush();
    // Tests for presence, not value, so a checkpoint of 0 is written too; without one the stored
    // index stays.
    if (checkpoint) GameData::sharedGameData()->setGzTaskIdx(*checkpoint);
    frame.listenForTouches(std::move(touchBegan));
    frame.readVisibleArea();
    GameData::sharedGameData()->initItem();
    SceneFrame::seedRandom();
}

void StoryOpening::openWalk(SceneFrame& frame, WalkSet& walk, std::optional<int> checkpoint) {
    // The listener keeps a reference to the walk, which must therefore outlive it. Only the start
    // of a touch steers; dragging on does not.
    open(
        frame,
        [&walk](engine::Touch* touch, engine::Event*) {
            walk.steerTo(touch->getLocation().y);
            return true;
        },
        checkpoint);
    // Has to come after open, which reads the visible area used here.
    walk.buildGround(frame.visibleOrigin(), frame.visibleSize());
}

engine::Widget* StoryOpening::openStage(SceneFrame& frame, const Stage& stage) {
    GameData* data = GameData::sharedGameData();
    GameData::showAd(kAdCode);
    silence();
    if (stage.flush) data->Doflush();
    if (stage.checkpoint) data->setGzTaskIdx(*stage.checkpoint);
    engine::Widget* root = frame.loadLayout(stage.layout, stage.placement);
    frame.readVisibleArea();
    data->initItem();
    return root;
}

engine::Widget* StoryOpening::openPuzzle(SceneFrame& frame, DragMerge& merge, const char* layout) {
    frame.readVisibleArea();
    engine::Widget* root = frame.loadLayout(layout);
    // The merge is held by reference and must outlive the listener. Its answer to touchBegan
    // decides whether the later events of that touch arrive.
    frame.listenForTouches(
        [&merge](engine::Touch* t, engine::Event*) { return merge.touchBegan(t); },
        [&merge](engine::Touch* t, engine::Event*) { merge.touchMoved(t); },
        [&merge](engine::Touch* t, engine::Event*) { merge.touchEnded(t); },
        [&merge](engine::Touch* t, engine::Event*) { merge.touchCancelled(t); });
    // Unlike silence, this leaves running sound effects alone.
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    SoundManager::sharedSoundManager()->setBackgroundMusicVolume(kStoryVolume);
    return root;
}

void StoryOpening::silence() {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopAllEffectSound();
    sound->stopBackgroundMusic();
    sound->setBackgroundMusicVolume(kStoryVolume);
}
