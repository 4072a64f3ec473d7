#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "game/kit/SceneLayer.h"
#include "game/kit/StoryCast.h"

class ArmatureModel;
class SpriteModel;

// The lost child is found: under fireworks the boy and the child run to each other and hug
// while the group walks in with the rabbit; thanks, answers, the call home, and goodbye.
class GZFindgz : public SceneLayer<GZFindgz> {
public:
    static constexpr const char* kName = "GZFindgz";
    static constexpr const char* kTitle =
        "The lost child is found and hugs the boy under fireworks; the child watches";
    static constexpr Trigger kLeave{"Leave"};
    static constexpr Trigger kTriggers[] = {kLeave};
    static constexpr const char* kLayout = "lumacrew/team_findgz.json";
    static constexpr int kChildTag = 31;
    static constexpr int kMeetingTag = 32;

    bool init(int n);

    void Hug();
    void HugOver();
    void youAWelcome(float dt);
    void goCunzhang(float dt);
    void Leave(float dt);

private:
    void addGroup(engine::Node* stage, engine::Vec2 stop);
    void addChildren(engine::Node* stage, engine::Widget* root);

    engine::Vec2 meeting_;
    ArmatureModel* sidekick_ = nullptr;  // owned by the scene graph
    ArmatureModel* hero_ = nullptr;
    ArmatureModel* boy_ = nullptr;
    ArmatureModel* child_ = nullptr;
    SpriteModel* mushrooms_[StoryCast::kMushrooms] = {};
    engine::Size visibleSize_;
};
