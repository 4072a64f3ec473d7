#pragma once

#include <string>
#include <vector>

#include "game/core/Navigator.h"

// The game's scene graph in one table (SceneFlowTable.cpp): every scene by name, the
// forward rows, the chapter board's checkpoints and the ways home.
class SceneFlowTable {
public:
    static constexpr const char* kFirstScene = "IntroduceLayer";

    static const Navigator::Flow& flow();
    // Hands the table to the Navigator and registers every scene for starting by name.
    static void install();
    // The running scene's way home as its frame's standard one goes (its script stopped,
    // then its home row), for a host that answers the pond's code 1002 by leaving; false
    // when no scene runs.
    static bool goHomeFromRunningScene();
    // The pictures of the scenes `scene` leads to by its forward rows, each once: a window
    // decodes them while `scene` plays.
    static std::vector<std::string> picturesAfter(const char* scene);
};
