#include "game/scenes/menus/HomeLayer.h"

#include "engine/base/Create.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "game/app/SceneFlow.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/promo/UIDtBtn.h"
#include "game/scenes/menus/UIPrivcy.h"

namespace {

// The exit button takes the home button's place and tag; the back key leaves the same way.
const FrameDeviations kFrame{
    .className = "HomeLayer",
    .corners = FrameDeviations::Corners::Wide,
    .music = FrameDeviations::MusicButton::Shown,
    .refresh = FrameDeviations::MusicRefresh::WithTune,
    .tune = "snd/home.mp3",
    .homePath = FrameDeviations::HomePath::Custom,
    .homeButton = FrameButton{"comm/exit.ruvex", "comm/exit2.ruvex", 0.4f,
                              FramePlace::bottomLeft(35, 35).withOriginY(), FrameDeviations::kHomeTag},
};

constexpr float kMenuVolume = 0.9f;
constexpr float kPulse = 1.1f;

}  // namespace

HomeLayer::HomeLayer() : CommonLayer(kFrame) {}

engine::Scene* HomeLayer::createScene(int n) {
    engine::Scene* scene = engine::Scene::create();
    if (HomeLayer* layer = create(n)) scene->addChild(layer);
    // The more-apps button asks the host's package type, which the privacy buttons read.
    UIDtBtn::PopDating(scene);
    UIPrivcy::PopPriv(scene, 1);
    return scene;
}

HomeLayer* HomeLayer::create(int n) { return engine::createAutoreleased<HomeLayer>(n); }

bool HomeLayer::init(int) {
    if (!CommonLayer::init()) return false;
    frame().setCustomHome([] { GameData::sharedGameData()->ExitGame(); });
    frame().listenForKeys();
    SceneFrame::seedRandom();
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopBackgroundMusic();
    sound->stopAllEffectSound();
    sound->setBackgroundMusicVolume(kMenuVolume);

    auto click = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { BtnClickCallBack(sender, type); };
    engine::Widget* root = frame().loadLayout(kLayout);
    board_ = frame().find<engine::ImageView>(root, kBoardTag);
    if (auto* start = frame().find<engine::Button>(board_, kStartTag)) {
        start->addTouchEventListener(click);
        GameData::DoScale(start, kPulse);
    }
    frame().addCornerButtons(click);
    visibleSize_ = frame().visibleSize();
    musicButton_ = frame().musicButton();
    return true;
}

void HomeLayer::BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
    frame().onClick(sender, type, [](int tag) {
        if (tag == kStartTag) SceneFlow::toChapterBoardForward();
    });
}
