#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
}

// The level-won panel of a level mode: nothing in the story opens it, but it is the one
// place that raises the finished-chapter count the chapter board reads.
class WinLayer : public engine::Layer {
public:
    static constexpr const char* kName = "WinLayer";
    static constexpr const char* kTitle =
        "The level-won panel of a level mode; nothing in the story opens it";
    static constexpr int kShadeTag = 41;
    static constexpr int kPanelTag = 43;
    static constexpr const char* kLayout = "lumacrew/team_win.json";

    static engine::Scene* createScene(int level, int n);
    static WinLayer* create(int level, int n);
    bool init(int level, int n);

    void BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type);
    // The panel has nowhere to go: no mode of this game follows a won level.
    void goHome() {}

    int level() const { return level_; }
    const char* typeName() const override { return kName; }

private:
    int level_ = 0;
};
