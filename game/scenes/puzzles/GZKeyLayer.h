#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Widget.h"
#include "game/kit/DragMerge.h"
#include "game/kit/SceneLayer.h"

class ArmatureModel;
class IdleHelp;

// The key gate: the T-Rex meets a puzzled giraffe before a gate with three padlocks. After
// they talk, three keys fly out of a heap onto a tray, and the child drags each key into the
// lock that shows its sign. With the gate open the giraffe shows the way and the group leaves.
class GZKeyLayer : public SceneLayer<GZKeyLayer> {
public:
    static constexpr const char* kName = "GZKeyLayer";
    static constexpr const char* kTitle =
        "The key gate: drag each key into the lock that shows its sign";
    static constexpr Trigger kKeyOver{"KeyOver"};
    static constexpr Trigger kTriggers[] = {kKeyOver};
    static constexpr const char* kLayout = "lumacrew/team_unlock.json";
    static constexpr int kFirstKeyTag = 10;
    static constexpr int kKeys = 3;
    static constexpr int kFirstLockTag = 20;
    static constexpr int kLockGlowTag = 0;
    static constexpr int kGiraffeTag = 30;
    static constexpr int kPanelTag = 50;
    static constexpr int kHeapTag = 51;
    static constexpr int kWalkLineTag = 52;
    static constexpr int kHandZ = 111;
    static constexpr float kSpreadScale = 0.8f;

    GZKeyLayer();
    bool init(int n);

    void initAnswer();
    void WalkOver();
    void heroAnser(float dt);
    void gameStart(float dt);
    void showHand(float dt);
    engine::Node* hintAgain();
    // The drops are judged by the drag-and-merge; this is what a key in its lock does here.
    void moveOver();
    void askRoadI(float dt);
    void askRoadII(float dt);
    void askRoadIII(float dt);
    void goNext(float dt);
    void KeyOver();
    void menuCloseCallback(engine::Ref* sender, engine::Widget::TouchEventType type);

    DragMerge& merge() { return merge_; }
    engine::Vec2 seat(int lock) const { return seats_[lock]; }

private:
    void addCast(engine::Widget* root);
    void later(void (GZKeyLayer::*step)(float), float delay, const char* key);

    DragMerge merge_;
    engine::Size visibleSize_;
    engine::Vec2 heap_;
    engine::Vec2 seats_[kKeys];
    engine::Widget* board_ = nullptr;  // owned by the layout tree
    engine::Widget* panel_ = nullptr;
    ArmatureModel* hero_ = nullptr;  // owned by the scene graph
    ArmatureModel* sidekick_ = nullptr;
    ArmatureModel* boy_ = nullptr;
    ArmatureModel* giraffe_ = nullptr;
    IdleHelp* help_ = nullptr;
};
