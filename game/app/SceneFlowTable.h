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
    // The chapter board: its chapter 1 opens the checkpoint the story reached.
    static constexpr const char* kBoard = "NoticeLayer";

    // The pictures of the scenes `scene`, built with `arg`, leads to, each once: a window
    // decodes them while `scene` plays. Those its forward rows lead to (a scene that leads to
    // itself turns a page, built with the next argument), and on the board those of the
    // scene of `checkpoint`, the one it would open.
    static std::vector<std::string> picturesAfter(const char* scene, int arg = 0,
                                                  int checkpoint = 0);
    // In a window, decodes ahead the pictures of the scenes `scene` (built with `arg`) may
    // lead to, and with `andItsOwn` those of `scene` itself (the first scene, built before
    // anything could be decoded ahead). A headless run draws nothing and decodes nothing
    // ahead.
    static void preloadFor(const char* scene, int arg, bool andItsOwn = false);
};
