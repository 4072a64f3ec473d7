#pragma once

#include "engine/math/Vec2.h"
#include "game/kit/SceneLayer.h"

class ArmatureModel;

namespace engine {
class Button;
class ImageView;
}  // namespace engine

// The phone call: the hero in the forest reports to the chief at home, the chief answers
// and talks about shapes, the hero explains, and a pulsing button starts the shape lesson.
class CallLayer : public SceneLayer<CallLayer> {
public:
    static constexpr const char* kName = "CallLayer";
    static constexpr const char* kTitle =
        "The phone call home about shapes; tap the pulsing button to start the lesson";
    static constexpr Trigger kGo{"go"};
    static constexpr Trigger kTriggers[] = {kGo};
    static constexpr int kCheckpoint = 2;
    static constexpr const char* kLayout = "lumacrew/team_call.json";
    static constexpr int kChiefPlaceTag = 10;
    static constexpr int kForestTag = 12;
    static constexpr int kHeroPlaceTag = 13;
    static constexpr int kGoTag = 20;

    bool init(int n);

    // The hero's report on the background channel; the float is not used.
    void HeroTalk(const char* sound, float unused);
    void cunzhangTalk(float dt);
    void HeroTalkOver(float dt);
    void showGo(float dt);
    void ShowBtnMusic() {}
    void onButton(int tag);

private:
    void castFigures(engine::ImageView* picture, engine::ImageView* forest);

    engine::Button* goButton_ = nullptr;  // owned by the layout tree
    ArmatureModel* sidekick_ = nullptr;   // owned by the scene graph
    ArmatureModel* hero_ = nullptr;
    ArmatureModel* boy_ = nullptr;
    ArmatureModel* chief_ = nullptr;
    engine::Vec2 chiefPlace_;
    engine::Vec2 heroPlace_;
};
