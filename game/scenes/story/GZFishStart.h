#pragma once

#include "engine/math/Geometry.h"
#include "game/kit/SceneLayer.h"
#include "game/kit/StoryCast.h"

class ArmatureModel;
class SpriteModel;

// By the pond: the group walks up to a worried rabbit, the hero asks what is wrong, the
// rabbit asks for help with her fish and the hero takes it on.
class GZFishStart : public SceneLayer<GZFishStart> {
public:
    static constexpr const char* kName = "GZFishStart";
    static constexpr const char* kTitle =
        "By the pond a rabbit asks for help with her fish; the child watches";
    static constexpr Trigger kGoTTL{"goTTL"};
    static constexpr Trigger kTriggers[] = {kGoTTL};
    static constexpr const char* kLayout = "lumacrew/team_rabit.json";
    static constexpr int kRabbitTag = 31;

    bool init(int n);

    void toShoe();
    void receiveASK(float dt);
    void goTTL(float dt);

private:
    ArmatureModel* sidekick_ = nullptr;  // owned by the scene graph
    ArmatureModel* hero_ = nullptr;
    ArmatureModel* boy_ = nullptr;
    ArmatureModel* rabbit_ = nullptr;
    SpriteModel* mushrooms_[StoryCast::kMushrooms] = {};
    engine::Size visibleSize_;
};
