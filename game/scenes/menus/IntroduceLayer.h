#pragma once

#include "engine/ui/Widget.h"
#include "game/kit/CommonLayer.h"

namespace engine {
class Button;
class Scene;
class Sprite;
}  // namespace engine

// The picture book that opens the game: four narrated pages that turn by themselves, and a
// skip button straight to the home scene. Each page is its own scene.
class IntroduceLayer : public CommonLayer {
public:
    static constexpr int kSkipTag = 102;

    IntroduceLayer();
    static engine::Scene* createScene(int page);
    static IntroduceLayer* create(int page);
    bool init(int page);

    // The page timer: despite the name, it turns to the next page (home after the last).
    void goHome(float dt);
    void BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type);
    // The pages have no music button.
    void ShowBtnMusic() {}

    // How long page 0 to 3 is shown: as long as its narration.
    static float pageSeconds(int page);

    const char* typeName() const override { return "IntroduceLayer"; }

private:
    int page_ = 0;
    engine::Sprite* story_ = nullptr;  // owned by the scene graph
    engine::Button* skip_ = nullptr;
};
