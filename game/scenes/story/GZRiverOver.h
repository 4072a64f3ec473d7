#pragma once

#include "engine/math/Geometry.h"
#include "game/kit/SceneLayer.h"
#include "game/kit/StoryCast.h"

class ArmatureModel;
class SpriteModel;

// Over the river: the hero walks in with his friends on his back, says they go on, and
// walks off towards the key gate.
class GZRiverOver : public SceneLayer<GZRiverOver> {
public:
    static constexpr const char* kName = "GZRiverOver";
    static constexpr const char* kTitle =
        "Over the river the group walks on to the gate; the child watches";
    static constexpr Trigger kWalkOver{"walkOver"};
    static constexpr Trigger kTriggers[] = {kWalkOver};
    static constexpr const char* kLayout = "lumacrew/team_goriver_end.json";
    static constexpr int kCheckpoint = 4;

    bool init(int n);

    void toShoe();
    void HeroWalk(float dt);
    void walkOver();

private:
    float walkOffY_ = 0;
    ArmatureModel* sidekick_ = nullptr;  // owned by the scene graph
    ArmatureModel* hero_ = nullptr;
    ArmatureModel* boy_ = nullptr;
    SpriteModel* mushrooms_[StoryCast::kMushrooms] = {};
    engine::Size visibleSize_;
};
