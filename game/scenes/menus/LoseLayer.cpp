#include "game/scenes/menus/LoseLayer.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/Tap.h"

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
        engine::Widget* panel = engine::Helper::seekWidgetByTag(
            engine::Helper::seekWidgetByTag(root, kShadeTag), kPanelTag);
        if (auto* label = dynamic_cast<engine::TextAtlas*>(
                engine::Helper::seekWidgetByTag(panel, kLevelLabelTag))) {
            label->setString(std::to_string(level_ + 1));
        }
        for (int tag : {175, 44, 45}) {
            if (auto* button =
                    dynamic_cast<engine::Button*>(engine::Helper::seekWidgetByTag(panel, tag))) {
                button->addTouchEventListener(
                    [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
                        BtnClickCallBack(sender, type);
                    });
            }
        }
    }
    SoundManager::sharedSoundManager()->playEffectSound("snd/failed.mp3");
    return true;
}

void LoseLayer::BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
    Tap::completed(sender, type, typeName());
}
