#pragma once

#include "game/core/Navigator.h"

namespace engine {
class Scene;
}

// Every scene change of the game: the target is built first, then wrapped in one of the
// four hand-overs, each 0.8 s (or none), and the running scene is replaced by it.
class SceneChange {
public:
    static constexpr float kSeconds = 0.8f;

    // A null target (a scene that could not be built) changes nothing.
    static void to(engine::Scene* target, Turn turn);
};
