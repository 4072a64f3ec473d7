#pragma once

#include "engine/math/Geometry.h"
#include "game/kit/SceneLayer.h"

class ArmatureModel;

namespace engine {
class Button;
class ImageView;
class Sprite;
}  // namespace engine

// The shape lesson: five shapes one after another, each with a picture of a thing of that
// shape and a spoken line; a star lights after each and the next button leads on. The
// fifth star sets off fireworks and the story walks on by itself.
class IdleHelp;

class GZShapeLayer : public SceneLayer<GZShapeLayer> {
public:
    static constexpr const char* kName = "GZShapeLayer";
    static constexpr const char* kTitle =
        "The shape lesson: five shapes and their things; tap next after each star";
    static constexpr Trigger kGoShapeOver{"goShapeOver"};
    static constexpr Trigger kTriggers[] = {kGoShapeOver};
    static constexpr const char* kLayout = "lumacrew/team_shape.json";
    static constexpr int kThingTag = 1;
    static constexpr int kShapeTag = 2;
    static constexpr int kStarRowTag = 3;
    static constexpr int kFoxTag = 4;
    static constexpr int kNextTag = 5;
    static constexpr int kShapes = 5;
    static constexpr float kStarAfter = 2.0f;
    static constexpr float kOutroAfter = 1.8f;

    GZShapeLayer();
    bool init(int n);
    // The more-apps button may join the scene.
    static void addOverlays(engine::Scene* scene);

    void showShape();
    void updateStar(float dt);
    void goShapeOver(float dt);
    void onButton(int tag);

    int shapeIndex() const { return shapeIndex_; }
    engine::Sprite* star(int i) const { return stars_[i]; }

private:
    void addFox();
    void addStars();
    void askForNext();

    engine::Size visibleSize_;
    ArmatureModel* fox_ = nullptr;          // owned by the scene graph
    engine::Button* nextButton_ = nullptr;  // owned by the layout tree
    int shapeIndex_ = 0;
    engine::ImageView* shape_ = nullptr;
    engine::ImageView* thing_ = nullptr;
    engine::Sprite* stars_[kShapes] = {};
    // Set when a star lights; the next button is hidden until then anyway.
    bool nextAllowed_ = false;
    engine::ImageView* board_ = nullptr;
    IdleHelp* help_ = nullptr;  // owned by the layer
};
