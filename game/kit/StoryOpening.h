#pragma once

#include <functional>
#include <optional>

#include "game/kit/SceneFrame.h"

class DragMerge;
class WalkSet;

namespace engine {
class Event;
class Touch;
class Widget;
}  // namespace engine

// How the forest and phone scenes of the story's first half go on once their frame is up,
// always in this order (the ad code, the sound calls and the settings writes are traced):
// ad code 1001, both sound channels stopped, the random seed and a settings flush, the
// chapter board's checkpoint where the scene is one, the scene's touch listener, the
// visible area, the item flag and the seed again.
//
// The stages of the second half go on another way: ad code 1001, both sound channels
// stopped, a settings flush where the stage asks for one, its checkpoint where it is one,
// its layout, the visible area and the item flag. Its drag puzzles read the visible area,
// load their layout, let the drag-and-merge have every touch and stop the background channel.
//
// Every opening also sets the story's volume on the background channel, where the spoken
// lines play: the menus before it play their tunes softer.
class StoryOpening {
public:
    static constexpr float kStoryVolume = 0.9f;

    using TouchBegan = std::function<bool(engine::Touch*, engine::Event*)>;

    struct Stage {
        const char* layout = "";
        // A settings write of the stage's own, before the checkpoint's where there is one.
        bool flush = false;
        std::optional<int> checkpoint = std::nullopt;
        SceneFrame::Placement placement = SceneFrame::Placement::Centred;
    };

    static void open(SceneFrame& frame, TouchBegan touchBegan,
                     std::optional<int> checkpoint = std::nullopt);
    // The walking scenes: a touch chooses the hero's height, and the forest's ground
    // follows the opening.
    static void openWalk(SceneFrame& frame, WalkSet& walk,
                         std::optional<int> checkpoint = std::nullopt);
    // Gives the stage layout's root.
    static engine::Widget* openStage(SceneFrame& frame, const Stage& stage);
    // Gives the puzzle layout's root.
    static engine::Widget* openPuzzle(SceneFrame& frame, DragMerge& merge, const char* layout);
    // Both channels stopped and the story's volume set.
    static void silence();
};
