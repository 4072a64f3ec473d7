#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Widget.h"
#include "game/kit/DragMerge.h"
#include "game/kit/SceneLayer.h"

class ArmatureModel;
class IdleHelp;

// The river crossing: the T-Rex walks up to a broken bridge with his friends on his back,
// a hand shows how to drag, and the child drags the four loose planks into the four gaps
// that show their signs. When the bridge is whole the group walks across.
class GZRiverLayer : public SceneLayer<GZRiverLayer> {
public:
    static constexpr const char* kName = "GZRiverLayer";
    static constexpr const char* kTitle =
        "The broken bridge: drag each plank into the gap that shows its sign";
    static constexpr Trigger kGoNextShore{"goNextShore"};
    static constexpr Trigger kTriggers[] = {kGoNextShore};
    static constexpr const char* kLayout = "lumacrew/team_goriver.json";
    static constexpr int kFirstPieceTag = 10;
    static constexpr int kPieces = 4;
    static constexpr int kFirstTargetTag = 20;
    static constexpr int kTargets = 7;
    static constexpr int kHandZ = 111;

    GZRiverLayer();
    bool init(int n);

    void initAnswer();
    void WalkOver();
    void goIdle(float dt);
    // The drops are judged by the drag-and-merge (checkCanMerge, okAnimal, cancelAnimal);
    // this is what a landed right drop does here.
    void moveOver();
    void GoRiver(float dt);
    void goNextShore(float dt);
    void menuCloseCallback(engine::Ref* sender, engine::Widget::TouchEventType type);

    DragMerge& merge() { return merge_; }

private:
    void addPieces();
    void showHint();
    engine::Node* hintAgain();

    DragMerge merge_;
    engine::Size visibleSize_;
    engine::Vec2 walkLine_;
    engine::Widget* board_ = nullptr;  // owned by the layout tree
    ArmatureModel* hero_ = nullptr;    // owned by the scene graph
    ArmatureModel* sidekick_ = nullptr;
    ArmatureModel* boy_ = nullptr;
    IdleHelp* help_ = nullptr;
};
