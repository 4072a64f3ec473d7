#pragma once

#include "engine/math/Geometry.h"
#include "game/kit/SceneLayer.h"
#include "game/kit/StoryCast.h"

class ArmatureModel;
class SpriteModel;

// Through the open gate: the hero walks in with his friends on his back, the sidekick is
// glad they were right and the hero says they go on to the pond.
class GZKeyOver : public SceneLayer<GZKeyOver> {
public:
    static constexpr const char* kName = "GZKeyOver";
    static constexpr const char* kTitle =
        "Through the gate the group heads for the pond; the child watches";
    static constexpr Trigger kGoRabit{"goRabit"};
    static constexpr Trigger kTriggers[] = {kGoRabit};
    static constexpr const char* kLayout = "lumacrew/team_unlock_end.json";
    static constexpr int kCheckpoint = 5;

    bool init(int n);

    void toShoe();
    void goRabit(float dt);

private:
    ArmatureModel* sidekick_ = nullptr;  // owned by the scene graph
    ArmatureModel* hero_ = nullptr;
    ArmatureModel* boy_ = nullptr;
    SpriteModel* mushrooms_[StoryCast::kMushrooms] = {};
    engine::Size visibleSize_;
};
