#pragma once

#include "engine/math/Geometry.h"
#include "game/kit/SceneLayer.h"

class ArmatureModel;

// The end of the story: the hero and his sidekick before the village chief under fireworks;
// the chief thanks them, the hero answers, more fireworks, and back to the chapter board.
class GZTaskOver : public SceneLayer<GZTaskOver> {
public:
    static constexpr const char* kName = "GZTaskOver";
    static constexpr const char* kTitle = "The end: the chief thanks the heroes under fireworks";
    static constexpr const char* kLayout = "lumacrew/team_taskover.json";
    // The next visit starts the story from the beginning.
    static constexpr int kCheckpoint = 0;
    static constexpr int kChiefTag = 31;

    bool init(int n);

    void finishTask(float dt);
    void happFind(float dt);

private:
    ArmatureModel* sidekick_ = nullptr;  // owned by the scene graph
    ArmatureModel* hero_ = nullptr;
    ArmatureModel* chief_ = nullptr;
    engine::Size visibleSize_;
};
