/*
 * Builds the lost-level panel from a layout file, searching step by step from the root to the
 * shade, the panel, and then its label and buttons. Each step copes with a missing widget, so a
 * damaged layout gives a poorer panel and not a failed scene. Presses on the buttons all arrive in
 * BtnClickCallBack, which hands them to Tap.
 */
#include "game/scenes/menus/LoseLayer.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/Tap.h"

namespace {
// The widget with `tag` as a T, or null (logged) when a damaged layout lacks it: the panel
// then shows and answers what it has.
template <class T>
T* seekOrLog(engine::Widget* in, int tag) {
    // The cast gives null both for a missing widget and for one of another type, so one log line
    // covers both.
    auto* found = dynamic_cast<T*>(engine::Helper::seekWidgetByTag(in, tag));
    if (!found) engine::log("LoseLayer: the layout has no widget %i of the kind asked for", tag);
    return found;
}

}  // namespace

// If the layer cannot be made, the caller still gets a scene, only an empty one.
engine::Scene* LoseLayer::createScene(int level) {
    engine::Scene* scene = engine::Scene::create();
    if (LoseLayer* layer = create(level)) scene->addChild(layer);
    return scene;
}

LoseLayer* LoseLayer::create(int level) { return engine::createAutoreleased<LoseLayer>(level); }

bool LoseLayer::init(int level) {
    if (!engine::Layer::init()) return false;
    level_ = level;
    SoundManager::sharedSoundManager()->playEffectSound("snd/lose.mp3");
    GameData::showAd(1);
    if (engine::Widget* root = engine::LayoutReader::widgetFromJsonFile(kLayout)) {
        addChild(root);
        root->setPositionX(root->getPositionX() +
                           engine::Director::getInstance()->getVisibleOrigin().x);
        GameData::AddNodeX(root, 0.5f);
        engine::Widget* panel =
            seekOrLog<engine::Widget>(engine::Helper::seekWidgetByTag(root, kShadeTag), kPanelTag);
        // Levels count from 0 inside and from 1 on screen: level 0 is shown as "1". Without a
        // panel the label is skipped with no second log line.
        if (auto* label = panel ? seekOrLog<engine::TextAtlas>(panel, kLevelLabelTag) : nullptr)
            label->setString(std::to_string(level_ + 1));
        // Each button is looked up on its own, so one missing tag does not keep the others from
        // getting their listener.
        for (int tag : {175, 44, 45}) {
            if (auto* button = panel ? seekOrLog<engine::Button>(panel, tag) : nullptr) {
                button->addTouchEventListener(
                    [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                        BtnClickCallBack(sender, type);
                    });
            }
        }
    }
    // Reached with or without a layout, so the sound plays and init succeeds even when the file
    // could not be loaded.
    SoundManager::sharedSoundManager()->playEffectSound("snd/failed.mp3");
    return true;
}

void LoseLayer::BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
    Tap::completed(sender, type, typeName());
}
