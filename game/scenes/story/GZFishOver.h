#pragma once

#include "engine/math/Geometry.h"
#include "game/kit/SceneLayer.h"
#include "game/kit/StoryCast.h"

class ArmatureModel;
class SpriteModel;

// The fish are home: the rabbit thanks the group at length and tells them where the lost
// child was seen, the hero says they go, and the friends cheer.
class GZFishOver : public SceneLayer<GZFishOver> {
public:
    static constexpr const char* kName = "GZFishOver";
    static constexpr const char* kTitle =
        "The rabbit thanks the group and says where the lost child was seen";
    static constexpr Trigger kGoRabitHome{"goRabitHome"};
    static constexpr Trigger kTriggers[] = {kGoRabitHome};
    static constexpr const char* kLayout = "lumacrew/team_rabit.json";
    static constexpr int kCheckpoint = 6;
    static constexpr int kRabbitTag = 31;

    bool init(int n);

    void finishTask(float dt);
    void happFind(float dt);
    void goRabitHome(float dt);

private:
    ArmatureModel* sidekick_ = nullptr;  // owned by the scene graph
    ArmatureModel* hero_ = nullptr;
    ArmatureModel* boy_ = nullptr;
    ArmatureModel* rabbit_ = nullptr;
    SpriteModel* mushrooms_[StoryCast::kMushrooms] = {};
    engine::Size visibleSize_;
};
