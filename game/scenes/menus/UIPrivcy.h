#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
}

// The privacy and user-agreement buttons laid over the home scene; the texts are the
// host's. Nothing here blocks the scene below.
class UIPrivcy : public engine::Layer {
public:
    static constexpr int kPrivacyTag = 104;
    static constexpr int kAgreementTag = 105;
    static constexpr int kLayerZ = 100;
    static constexpr int kButtonZ = 110;

    static void PopPriv(engine::Scene* scene, int n);
    static UIPrivcy* create(int n);
    bool init(int n);

    void BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type);

    // Asks the host whether to offer the agreement (1 when it cannot say) and keeps it.
    static void getShowAgent();
    static int showAgent();
    static void showPrivcyDlg(int n);

    const char* typeName() const override { return "UIPrivcy"; }
};
