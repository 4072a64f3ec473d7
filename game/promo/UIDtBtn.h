#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
}

// The swinging more-apps button at the right edge. The host says from which day it shows
// and which picture it wears; both are asked once per process and kept.
class UIDtBtn : public engine::Layer {
public:
    static constexpr int kButtonTag = 104;
    static constexpr int kLayerZ = 100;
    static constexpr int kButtonZ = 110;

    // Asks the host's values, works out today and adds the button layer to `scene` from
    // the show day on.
    static void PopDating(engine::Scene* scene);
    static UIDtBtn* create();
    bool init() override;

    void BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type);

    static void getShowTime();
    static void getPkgType();
    static void disableExitDialog(int value);

    // The kept host values (-1 until the host has answered) and today as yyyymmdd.
    static int showDay();
    static int packageType();
    static int today();
    // Today's local date, yyyymmdd, from the engine's wall clock.
    static int dateToday();
    // The button's picture for a package type.
    static const char* pictureFor(int packageType);
    // Forgets the host's answers, as a new process would; for tests.
    static void forgetHostValues();

    const char* typeName() const override { return "UIDtBtn"; }
};
