#pragma once

#include "engine/math/Geometry.h"
#include "game/kit/DragMerge.h"
#include "game/kit/SceneLayer.h"

class IdleHelp;
class SpriteFish;

namespace engine {
class MoveTo;
class ImageView;
class Scene;
class Touch;
}  // namespace engine

// The fish pond: fish of eleven kinds swim from right to left, one more every 1.1 s, and two
// pictures ask for two kinds. The child catches a fish of an asked kind and drops it, by
// the finger, on its picture; both filled, there are fireworks and the story goes on.
// Its frame has the home button at tag 101 and no click line; the home button and the back
// key only send the host codes 1 and 1002 (leaving the pond is the host's part).
class GZTuoFishLayer : public SceneLayer<GZTuoFishLayer> {
public:
    static constexpr const char* kName = "GZTuoFishLayer";
    static constexpr const char* kTitle =
        "The fish pond: catch the two fish the pictures ask for and drop them there";
    static constexpr Trigger kJumpOver{"jumpOver"};
    static constexpr Trigger kTriggers[] = {kJumpOver};
    static constexpr const char* kLayout = "lumacrew/team_fishttl.json";
    static constexpr const char* kSheet = "picLMF/plist/daren.plist";
    static constexpr const char* kSheetPicture = "picLMF/plist/daren.png";
    static constexpr int kFirstTargetTag = 210;
    static constexpr int kTargets = 2;
    static constexpr int kKinds = 11;
    static constexpr int kCopies = 5;
    static constexpr int kFishes = kKinds * kCopies;
    static constexpr int kHomeTag = 101;
    static constexpr float kStreamY = 75;
    static constexpr float kSwimSeconds = 10;
    static constexpr float kCaughtScale = 1.4f;
    static constexpr int kTicksPerFish = 11;

    static const char* const kKindNames[kKinds];

    GZTuoFishLayer();
    ~GZTuoFishLayer() override;
    // The pond's name for createScene; `n` has no effect.
    static engine::Scene* scene(int n) { return createScene(n); }
    bool init(int n);
    void initLevel(float dt);
    void genRandomFish(float dt);

    bool touchBegan(SpriteFish* fish, engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    // A touch the system took away lets the fish go as a wrong drop does, back to the
    // stream, which frees it at the left edge; left where it was, it would stay for good.
    void touchCancelled(engine::Touch* touch);
    // Judges a drop by where the finger let go: okAnimal on the open picture of the fish's
    // kind, cancelAnimal anywhere else.
    void checkCanMerge(engine::Touch* touch);
    // A right drop: the fish swims onto its picture and stays there.
    void okAnimal();
    // A wrong drop: the fish sinks back to the stream and swims on.
    void cancelAnimal();
    // A fish has landed on picture `target`: sparkles, and the fireworks once both are filled.
    void moveOver(int target);
    void jumpOver(float dt);

    // Shared by every visit of the pond while the process lives: its phase decides when a
    // later visit's first fish comes.
    static int tickCounter() { return tickCounter_; }

    SpriteFish* fish(int kind, int copy) const { return fishes_[kind * kCopies + copy]; }
    engine::ImageView* target(int t) const { return targets_[t]; }
    int answer(int t) const { return answer_[t]; }
    bool placed(int t) const { return placed_[t] != 0; }
    float leftBound() const { return leftBound_; }
    float rightBound() const { return rightBound_; }

private:
    void setSwimBounds();
    void addFishes(engine::Widget* root);
    void freeFishesThatLeft();
    void releaseFish();
    engine::Node* hintAgain();

    static int tickCounter_;

    int targetCount_ = kTargets;
    engine::Size visibleSize_;
    engine::Widget* root_ = nullptr;  // owned by the scene graph
    engine::ImageView* board_ = nullptr;
    SpriteFish* fishes_[kFishes] = {};
    // Each fish's swim across, made once: a released fish runs it again, so the stream
    // allocates nothing as it goes.
    engine::RefPtr<engine::MoveTo> swims_[kFishes];
    engine::ImageView* targets_[kTargets] = {};
    int answer_[kTargets] = {};
    int placed_[kTargets] = {};
    float leftBound_ = -100;
    float rightBound_ = 0;
    DragHold<SpriteFish> hold_;
    int matched_ = -1;
    IdleHelp* help_ = nullptr;
};
