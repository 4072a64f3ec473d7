/*
 * Sets up the title screen: it silences what played before, loads the layout and gives the start
 * button its handler, pulse and idle hint. The constructor hands kFrame to SceneLayer, so the
 * frame's choices are fixed before init runs. A tap on start reaches onButton, which follows
 * kStart, while the exit runs the function given to setCustomHome. addOverlays puts the separate
 * layers over the scene.
 */
#include "game/scenes/menus/HomeLayer.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/IdleHelp.h"
#include "game/kit/LayoutTags.h"
#include "game/promo/UIDtBtn.h"
#include "game/scenes/menus/GrownupCorner.h"
#include "game/scenes/menus/UIPrivcy.h"

namespace {

// The exit button takes the home button's place and tag; the back key leaves the same way.
const FrameDeviations kFrame{
    .corners = FrameDeviations::Corners::Wide,
    .music = FrameDeviations::MusicButton::Shown,
    .refresh = FrameDeviations::MusicRefresh::WithTune,
    .tune = "snd/home.mp3",
    .homePath = FrameDeviations::HomePath::Custom,
    .homeButton =
        FrameButton{"comm/exit.ruvex", "comm/exit2.ruvex", 0.4f,
                    FramePlace::bottomLeft(35, 35).withOriginY(), FrameDeviations::kHomeTag},
};

constexpr float kMenuVolume = 0.9f;
constexpr float kPulse = 1.1f;

}  // namespace

HomeLayer::HomeLayer() : SceneLayer(kFrame) {}

void HomeLayer::addOverlays(engine::Scene* scene) {
    UIDtBtn::PopDating(scene);
    UIPrivcy::PopPriv(scene, 1);
    GrownupCorner::PopCorner(scene);
}

bool HomeLayer::init(int) {
    if (!initFrame()) return false;
    frame().setCustomHome([] { GameData::sharedGameData()->ExitGame(); });
    SoundManager* sound = SoundManager::sharedSoundManager();
    // Earlier sound has to end before the home tune's turn, as that starts only when nothing
    // plays.
    sound->stopBackgroundMusic();
    sound->stopAllEffectSound();
    sound->setBackgroundMusicVolume(kMenuVolume);

    engine::Widget* root = frame().loadLayout(kLayout);
    board_ = frame().find<engine::ImageView>(root, layouttag::kBackdrop);
    // A layout without the start button still opens; it just gets no handler, pulse or hint.
    if (auto* start = frame().find<engine::Button>(board_, kStartTag)) {
        start->addTouchEventListener(clickHandler());
        GameData::DoScale(start, kPulse);
        // The hand alone: the home tune plays on.
        IdleHelp::attach(this, [start] {
            // One above the button's own z-order, so the hand is drawn over it.
            return IdleHelp::tapHint(start->getParent(), start->getPosition(),
                                     start->getLocalZOrder() + 1);
        });
    }
    frame().addCornerButtons(clickHandler());
    return true;
}

void HomeLayer::onButton(int tag) {
    if (tag == kStartTag) follow<kStart>();
}
