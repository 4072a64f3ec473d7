#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The game's scene graph in one place: which scene the chapter board resumes at for each
// story checkpoint, the hand-overs between the menu scenes, and every scene class by name
// (for starting in any of them during development and tests).
class SceneFlow {
public:
    using Factory = engine::Scene* (*)(int);

    struct Entry {
        const char* name;
        Factory create;
    };

    // The story scene of a checkpoint (0 to 6); nullptr for a checkpoint without one.
    static const Entry* checkpointScene(int checkpoint);
    // Chapter 1 of the board: the stored checkpoint's scene, page turn forward. A checkpoint
    // without a scene is logged and ignored. Returns whether a scene change was asked for.
    static bool openCheckpoint(int checkpoint);

    // Intro page `page`, or the home scene after the last page; tiles off.
    static void toIntroPage(int page);
    // The intro's skip and the board's way back: the home scene, forward or backward.
    static void toHomeScene(bool backwards);
    // The home scene's start button: the chapter board, page turn forward.
    static void toChapterBoardForward();
    // The standard way home of the story: the chapter board, page turn backward.
    static void toChapterBoard();

    static const std::vector<Entry>& scenes();
    // Registers every scene class with the engine's scene registry.
    static void registerScenes();

    static constexpr int kLastIntroPage = 3;
};
