#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "game/kit/SceneLayer.h"

class ArmatureModel;

namespace engine {
class ImageView;
}

// The head of the story: the village chief paces and sighs, tells the hero and his sidekick
// that the princess is lost, they answer and set off for the forest. The child only watches;
// any released key or the home button leaves for the chapter board.
class TaskGongzhu : public SceneLayer<TaskGongzhu> {
public:
    static constexpr const char* kName = "TaskGongzhu";
    static constexpr const char* kTitle =
        "The village chief tells the hero the princess is lost; the child watches";
    static constexpr Trigger kGoTaskIII{"goTaskIII"};
    static constexpr Trigger kTriggers[] = {kGoTaskIII};
    static constexpr int kMarkers = 4;
    static constexpr const char* kLayout = "lumacrew/taskGongzhu.json";
    // One leg of the chief's pacing.
    static constexpr float wakldual = 1.5f;

    TaskGongzhu();
    bool init(int n);

    // The chief's pacing loop, P1 to P0 and back.
    void walkCunzhang(float dt);
    void walkCunzhangII(float dt);
    // The sun and the village slide up by one screen height.
    void showCunzi(float dt);
    void HeroWalkOver();
    void cunzhangSigh(float dt);
    void cunzhangTalk(float dt);
    // The answers, timed from `delay` seconds from now.
    void heroAnser(float delay);
    void goTask(float dt);
    void goTaskII();
    void goTaskIII(float dt);

    // The scene has no music button.
    void ShowBtnMusic() {}

private:
    void castFigures();

    engine::Size visibleSize_;
    engine::ImageView* village_ = nullptr;  // owned by the layout tree
    engine::Vec2 marks_[kMarkers];
    ArmatureModel* chief_ = nullptr;  // owned by the scene graph
    ArmatureModel* sidekick_ = nullptr;
    ArmatureModel* hero_ = nullptr;
    ArmatureModel* sun_ = nullptr;
};
