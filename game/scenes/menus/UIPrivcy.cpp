/*
 * Puts a privacy button on a layer over a given scene, and an agreement button beside it when the
 * host offers one. PopPriv creates and adds the layer; init asks the host through getShowAgent,
 * which stores the answer in the file-level showAgent_, and then decides on the second button.
 * Both buttons report to BtnClickCallBack, which tells them apart by tag and hands GrownupGate the
 * call that opens the matching text.
 */
#include "game/scenes/menus/UIPrivcy.h"

#include <cstdio>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/Host.h"
#include "game/kit/GrownupGate.h"
#include "game/kit/Tap.h"
#include "game/promo/UIDtBtn.h"

namespace {

// Shared by all layers and overwritten each time one is built; -1 stands until the host is first
// asked.
int showAgent_ = -1;

}  // namespace

void UIPrivcy::PopPriv(engine::Scene* scene, int n) {
    if (UIPrivcy* layer = create(n)) scene->addChild(layer, kLayerZ);
}

UIPrivcy* UIPrivcy::create(int n) { return engine::createAutoreleased<UIPrivcy>(n); }

bool UIPrivcy::init(int n) {
    if (!engine::Layer::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto click = [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        BtnClickCallBack(sender, type);
    };

    // The number picks the picture: n = 1 gives gmore/pr1.png, passed for both button images.
    char picture[32];
    std::snprintf(picture, sizeof picture, "gmore/pr%i.png", n);
    auto* privacy = engine::Button::create(picture, picture);
    // The centre lies on the right screen edge, so half of the button is visible.
    privacy->setPosition(visible.width, 30);
    privacy->addTouchEventListener(click);
    privacy->setTag(kPrivacyTag);
    addChild(privacy, kButtonZ);

    getShowAgent();
    // An exact 1 is needed; -1 or another answer leaves the agreement out.
    if (showAgent_ == 1) {
        // The package type was asked by the more-apps button built just before.
        const char* agreementPicture =
            UIDtBtn::packageType() == 1 ? "gmore/agent1.png" : "gmore/agent0.png";
        auto* agreement = engine::Button::create(agreementPicture, agreementPicture);
        agreement->setPosition(visible.width - 60, 100);
        agreement->addTouchEventListener(click);
        agreement->setTag(kAgreementTag);
        addChild(agreement, kButtonZ);
    }
    return true;
}

void UIPrivcy::BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
    // Each button logs its own line.
    std::optional<int> tapped = Tap::completed(sender, type, nullptr);
    if (!tapped) return;
    int tag = *tapped;
    if (tag == 103 || tag == kPrivacyTag) {
        engine::log("UIPrivcy>>>>>>>>>>>>>>>>>> click");
        // The texts are for grown-ups, and a host may show them outside the game.
        GrownupGate::open([] { showPrivcyDlg(1); });
    } else if (tag == kAgreementTag) {
        engine::log("UIPrivcy>>>>>>>>>>>>>>>>>> showCommAgent click");
        GrownupGate::open([] { Host::showCommAgent(0); });
    }
}

void UIPrivcy::getShowAgent() {
    engine::log("UIDtBtn::getShowAgent ");
    showAgent_ = Host::IsShowCommAgent();
    engine::log("IsShowCommAgent return = %i", showAgent_);
}

int UIPrivcy::showAgent() { return showAgent_; }

void UIPrivcy::showPrivcyDlg(int n) {
    engine::log("UIPrivcy::showPrivcyDlg ");
    engine::log("CommonUtils::showPrivcyDlg ");
    Host::showPrivcyDlg(n);
}
