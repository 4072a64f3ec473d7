/*
 * Puts a button and the current child's picture over a scene's top-left corner. A finished tap on
 * the button opens the gate, the gate's callback opens the settings page, and the page's closing
 * callback comes back here to redraw the picture. init runs before PopCorner adds the layer to a
 * scene, so the parent is looked up only at the tap.
 */
#include "game/scenes/menus/GrownupCorner.h"

#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Profiles.h"
#include "game/kit/GrownupGate.h"
#include "game/kit/Tap.h"
#include "game/scenes/menus/GrownupPage.h"

namespace {

constexpr float kInset = 34;
constexpr float kChildScale = 0.62f;
constexpr float kChildGap = 72;

}  // namespace

void GrownupCorner::PopCorner(engine::Scene* scene) {
    if (auto* corner = engine::createAutoreleased<GrownupCorner>())
        scene->addChild(corner, kLayerZ);
}

bool GrownupCorner::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float top = origin.y + visible.height - kInset;

    auto* button = engine::Button::create("grownup/corner.png");
    button->setName("grownup");
    button->setPosition(origin.x + kInset, top);
    button->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType t) {
        if (!Tap::completed(sender, t, "GrownupCorner")) return;
        engine::Scene* scene = dynamic_cast<engine::Scene*>(getParent());
        GrownupGate::open([this, scene] { GrownupPage::open(scene, [this] { showChild(); }); },
                          scene);
    });
    addChild(button);

    child_ = engine::Sprite::create(Profiles::currentPicture());
    child_->setName("profile");
    child_->setScale(kChildScale);
    // With an origin of 0 the button sits at x 34 and the picture at 34 + 72 = 106, on the same
    // height.
    child_->setPosition(origin.x + kInset + kChildGap, top);
    addChild(child_);
    return true;
}

// Loads the picture into the existing sprite, so child_ and its place in the tree stay the same.
void GrownupCorner::showChild() { child_->initWithFile(Profiles::currentPicture()); }
