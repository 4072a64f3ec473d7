/*
 * Builds the level-won panel and records the win. init asks for an ad, plays one sound before and
 * one after loading the layout, then raises the stored level count if this win goes beyond it.
 * createScene wraps the layer in a scene of its own.
 */
#include "game/scenes/menus/WinLayer.h"

#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/Tap.h"

engine::Scene* WinLayer::createScene(int level, int n) {
    engine::Scene* scene = engine::Scene::create();
    if (WinLayer* layer = create(level, n)) scene->addChild(layer);
    return scene;
}

WinLayer* WinLayer::create(int level, int n) {
    return engine::createAutoreleased<WinLayer>(level, n);
}

bool WinLayer::init(int level, int) {
    if (!engine::Layer::init()) return false;
    level_ = level;
    GameData::showAd(1);
    SoundManager::sharedSoundManager()->playEffectSound("snd/win.mp3");
    // Without a layout the panel is left out, but the win below is still counted.
    if (engine::Widget* root = engine::LayoutReader::widgetFromJsonFile(kLayout)) {
        GameData::AddNodeX(root, 0.5f);
        addChild(root);
        root->setPositionX(root->getPositionX() +
                           engine::Director::getInstance()->getVisibleOrigin().x);
    }
    SoundManager::sharedSoundManager()->playEffectSound("snd/applause2.mp3");
    GameData* data = GameData::sharedGameData();
    // The count can only rise: level 2 needs 3, so a stored 1 becomes 3, while a stored 5 stays.
    if (data->getDataLvl() < level_ + 1) {
        data->setDataLvl(level_ + 1);
        data->Doflush();
    }
    return true;
}

void WinLayer::BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
    std::optional<int> tag = Tap::completed(sender, type, typeName());
    if (tag && (*tag == 30 || *tag == 31 || (*tag == 32 && level_ == 8))) goHome();
}
