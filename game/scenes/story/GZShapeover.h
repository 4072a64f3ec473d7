#pragma once

#include "game/kit/SceneLayer.h"
#include "game/kit/WalkSet.h"

class ArmatureModel;

// After the shape lesson: in the still forest the hero says they will search on, the boy
// answers, and all of them walk off to the right towards the river.
class GZShapeover : public SceneLayer<GZShapeover> {
public:
    static constexpr const char* kName = "GZShapeover";
    static constexpr const char* kTitle =
        "After the lesson the group walks on towards the river; the child watches";
    static constexpr Trigger kWalkOver{"walkOver"};
    static constexpr Trigger kTriggers[] = {kWalkOver};
    static constexpr int kCheckpoint = 3;

    bool init(int n);

    void HeroWalk(float dt);
    void walkOver();
    void ShowBtnMusic() {}

    WalkSet& walkSet() { return walk_; }

private:
    WalkSet walk_{this};
    ArmatureModel* boy_ = nullptr;  // owned by the scene graph
};
