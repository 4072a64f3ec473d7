#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
}

// The level-lost panel of a level mode; nothing in the story opens it.
class LoseLayer : public engine::Layer {
public:
    static constexpr const char* kName = "LoseLayer";
    static constexpr const char* kTitle =
        "The level-lost panel of a level mode; nothing in the story opens it";
    static constexpr int kShadeTag = 41;
    static constexpr int kPanelTag = 43;
    static constexpr int kLevelLabelTag = 257;
    static constexpr const char* kLayout = "lumacrew/team_lose.json";

    static engine::Scene* createScene(int level);
    static LoseLayer* create(int level);
    bool init(int level);

    // Logs the press; the panel's buttons lead nowhere in this game.
    void BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type);

    int level() const { return level_; }
    const char* typeName() const override { return kName; }

private:
    int level_ = 0;
};
