#pragma once

#include <functional>
#include <optional>

class SceneFrame;
class WalkSet;

namespace engine {
class Event;
class Touch;
}  // namespace engine

// How the forest and phone scenes of the story's first half go on once their frame is up,
// always in this order (the ad code, the sound calls and the settings writes are traced):
// ad code 1001, both sound channels stopped, the random seed and a settings flush, the
// chapter board's checkpoint where the scene is one, the scene's touch listener, the
// visible area, the item flag and the seed again.
class StoryOpening {
  public:
    using TouchBegan = std::function<bool(engine::Touch*, engine::Event*)>;

    static void open(SceneFrame& frame, TouchBegan touchBegan,
                     std::optional<int> checkpoint = std::nullopt);
    // The walking scenes: a touch chooses the hero's height, and the forest's ground
    // follows the opening.
    static void openWalk(SceneFrame& frame, WalkSet& walk,
                         std::optional<int> checkpoint = std::nullopt);
};
