#pragma once

#include "engine/math/Geometry.h"
#include "engine/ui/Widget.h"
#include "game/kit/CommonLayer.h"

namespace engine {
class Button;
class ImageView;
class Scene;
}  // namespace engine

// The title screen: a pulsing start button to the chapter board, the exit button and the
// music button, the home tune; the more-apps and privacy buttons lie over it.
class HomeLayer : public CommonLayer {
public:
    static constexpr int kBoardTag = 249;
    static constexpr int kStartTag = 774;
    static constexpr const char* kLayout = "lumacrew/team_kj.json";

    HomeLayer();
    static engine::Scene* createScene(int n);
    static HomeLayer* create(int n);
    bool init(int n);

    void BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type);
    // The home tune starts here when music is on and nothing plays.
    void ShowBtnMusic() { frame().showBtnMusic(); }
    // The title screen's way out is the host's exit.
    void goHome() { frame().goHome(); }

    const char* typeName() const override { return "HomeLayer"; }

private:
    engine::Size visibleSize_;
    engine::ImageView* board_ = nullptr;  // owned by the layout tree
    engine::Button* musicButton_ = nullptr;
};
