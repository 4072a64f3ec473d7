#pragma once

#include <span>

namespace engine {
class Scene;
}

// The hand-overs between scenes: 0.8 s each, or None for an immediate change.
enum class Turn { PageForward, PageBackward, TileFade, TilesOff, None };

// What happened in a scene, by name: each scene declares its triggers as constants beside
// its kName, and its rows in the flow table name the same constants, so a misspelt trigger
// does not compile.
struct Trigger {
    const char* name;
    constexpr operator const char*() const { return name; }
};

// Where a scene leads, asked by name. A scene says what happened (its trigger) and the
// flow table the app installs says which scene follows and how; so a scene never names
// its target and nothing below the app knows the other scenes.
class Navigator {
public:
    using Factory = engine::Scene* (*)(int);
    // Replaces the running scene by `target`, built with `arg`, through `turn`.
    using Change = void (*)(engine::Scene* target, Turn turn, int arg);

    // A scene, the triggers it can fire and its title in plain words (for the host's list).
    struct SceneRow {
        const char* name;
        Factory create;
        std::span<const Trigger> triggers = {};
        const char* title = "";
    };
    struct ForwardRow {
        const char* from;
        const char* trigger;
        const char* to;
        Turn turn;
    };
    // A checkpoint the story has no scene for yet has a null scene.
    struct CheckpointRow {
        int checkpoint;
        const char* scene;
    };
    struct HomeRow {
        const char* from;
        const char* to;
        Turn turn;
    };

    struct Flow {
        std::span<const SceneRow> scenes;
        std::span<const ForwardRow> forward;
        std::span<const CheckpointRow> checkpoints;
        std::span<const HomeRow> homes;
        // The way home of every scene without a home row; its `from` is unused.
        HomeRow standardHome;
        Change change;
    };

    static void install(const Flow& flow);
    static const Flow& flow();

    // The row for this scene and trigger: builds its target with `arg` and changes to it.
    // No row, an unknown target or one that cannot be built is logged and changes nothing.
    static bool follow(const char* from, const char* trigger, int arg = 0);
    // The scene's home row, or the standard home.
    static bool goHome(const char* from);
    // Chapter 1 of the board: the checkpoint's scene through a page turn forward.
    static bool openCheckpoint(int checkpoint);

    // The scene named `name` built with `arg`; nullptr (logged) for an unknown name.
    static engine::Scene* build(const char* name, int arg = 0);
    static Factory factory(const char* name);
    static const ForwardRow* forwardRow(const char* from, const char* trigger);
    static const HomeRow& homeRow(const char* from);
    // The scene of a checkpoint; nullptr when it has none.
    static const char* checkpointScene(int checkpoint);
    // The scene openCheckpoint opens for `checkpoint` (the first checkpoint's for one the
    // story never stores); nullptr when there is none. In the installed flow, or in `flow`.
    static const char* checkpointTarget(int checkpoint);
    static const char* checkpointTarget(const Flow& flow, int checkpoint);

private:
    static bool go(const char* to, Turn turn, int arg);
};
