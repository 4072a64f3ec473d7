/*
 * Gives a scene its corner buttons, keys, touch listener, music switch and way home, as its
 * FrameDeviations direct. A released key or a completed tap leads to goHome, toggleMusic or the
 * scene's own handler, and goHome then takes the standard or the custom way. Buttons are placed
 * from the visible area held in the frame, so readVisibleArea has to run before one is added. The
 * key listener holds a plain pointer to the frame, which must outlive it.
 */
#include "game/kit/SceneFrame.h"

#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/SceneScript.h"
#include "game/kit/Tap.h"

namespace {

constexpr const char* kMusicOn = "comm/musicOn.ruvex";
constexpr const char* kMusicOff = "comm/musicOff.ruvex";
// Home-style music plays under everything else, so softly.
constexpr float kTuneVolume = 0.22f;

bool musicOn() { return GameData::sharedGameData()->getBackGroundMusic(); }

}  // namespace

SceneFrame::SceneFrame(engine::Layer* owner, const FrameDeviations& deviations)
    : owner_(owner), deviations_(deviations) {}

void SceneFrame::listenForKeys() {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        onKeyReleased(code);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, owner_);
}

void SceneFrame::onKeyReleased(engine::EventKeyboard::KeyCode code) {
    using Rule = FrameDeviations::BackKey;
    switch (deviations_.backKey) {
        case Rule::Back:
            if (code == engine::EventKeyboard::KeyCode::KEY_BACK) goHome();
            break;
        case Rule::AnyKey:
            goHome();
            break;
        case Rule::Nothing:
            break;
        case Rule::Custom:
            // Without a handler the key is ignored silently, unlike a missing custom way home,
            // which is logged.
            if (customKey_) customKey_(code);
            break;
    }
}

void SceneFrame::seedRandom() {
    // The seed has whole seconds only, so two calls within one second restart the same sequence.
    // The generator is shared by the whole program, not kept per scene.
    srand48(static_cast<long>(engine::Clock::instance().nowSeconds()));
}

engine::EventListenerTouchOneByOne* SceneFrame::listenForTouches(
    std::function<bool(engine::Touch*, engine::Event*)> began,
    std::function<void(engine::Touch*, engine::Event*)> moved,
    std::function<void(engine::Touch*, engine::Event*)> ended,
    std::function<void(engine::Touch*, engine::Event*)> cancelled) {
    // Each call registers another listener, and touchListener_ keeps only the latest. Empty moved
    // or ended handlers are replaced by ones that log, while began and cancelled are passed on as
    // given.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = std::move(began);
    listener->onTouchMoved = moved ? std::move(moved) : [](engine::Touch*, engine::Event*) {
        engine::log("ccTouchesMoved");
    };
    listener->onTouchEnded = ended ? std::move(ended) : [](engine::Touch*, engine::Event*) {
        engine::log("ccTouchesEND...");
    };
    listener->onTouchCancelled = std::move(cancelled);
    // Once began returns true for a touch, listeners later in the order do not get it.
    listener->setSwallowTouches(true);
    dispatcher_ = engine::Director::getInstance()->getEventDispatcher();
    dispatcher_->addEventListenerWithSceneGraphPriority(listener, owner_);
    touchListener_ = listener;
    return listener;
}

void SceneFrame::readVisibleArea() {
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    visibleOrigin_ = engine::Director::getInstance()->getVisibleOrigin();
}

engine::Widget* SceneFrame::loadLayout(const std::string& file, Placement placement) {
    // The reader has logged why a layout is missing.
    engine::Widget* root = engine::LayoutReader::widgetFromJsonFile(file);
    // An empty widget takes the place of a missing layout, so callers can go on searching the
    // result and adding to it.
    if (!root) root = engine::createAutoreleased<engine::Widget>();
    owner_->addChild(root);
    if (placement == Placement::Centred) GameData::AddNodeX(root, 0.5f);
    return root;
}

void SceneFrame::placeStandIn(engine::Widget* standIn, engine::Widget* in, int tag) const {
    engine::log("%s: the layout has no widget %i of the kind asked for", deviations_.className,
                tag);
    standIn->setTag(tag);
    if (in) {
        in->addChild(standIn);
    } else {
        owner_->addChild(standIn);
    }
}

engine::Button* SceneFrame::addButton(const FrameButton& spec, const Click& click) {
    auto* button =
        engine::Button::create(spec.normal, spec.pressed, "", engine::TextureResType::LOCAL);
    button->setScale(spec.scale);
    button->setPosition(spec.place.resolve(visibleOrigin_, visibleSize_));
    button->addTouchEventListener(click);
    button->setTag(spec.tag);
    owner_->addChild(button, FrameDeviations::kButtonZ);
    return button;
}

void SceneFrame::addCornerButtons(const Click& click) {
    readVisibleArea();
    if (deviations_.home == FrameDeviations::HomeButton::Corner) {
        homeButton_ = addButton(deviations_.homeButtonSpec(), click);
    }
    if (deviations_.music != FrameDeviations::MusicButton::None) {
        musicButton_ = addButton(deviations_.musicButtonSpec(), click);
        // A hidden button is still built and kept in musicButton_, so its picture can be changed
        // like that of a shown one.
        musicButton_->setVisible(deviations_.music == FrameDeviations::MusicButton::Shown);
    }
    showBtnMusic();
}

void SceneFrame::onClick(engine::Ref* sender, TouchType type, const OwnButton& own) {
    // Empty unless the touch completed a tap. The check below is on the optional, not the number,
    // so a tag of 0 still counts.
    std::optional<int> tapped =
        Tap::completed(sender, type, deviations_.logsClicks ? deviations_.className : nullptr);
    if (!tapped) return;
    int tag = *tapped;
    // Music is matched by the fixed tag 102, so a scene's replacement music button must carry it.
    // Home is matched by the button's actual tag, which a scene may change. Without a music
    // button, tag 102 goes on to the branches below.
    if (musicButton_ && tag == FrameDeviations::kMusicTag) {
        toggleMusic();
    } else if (homeButton_ && tag == homeButton_->getTag()) {
        goHome();
    } else if (own) {
        own(tag);
    }
}

void SceneFrame::setMusicPicture(bool on) {
    if (musicButton_)
        musicButton_->loadTextureNormal(on ? kMusicOn : kMusicOff, engine::TextureResType::LOCAL);
}

void SceneFrame::showBtnMusic() {
    using Refresh = FrameDeviations::MusicRefresh;
    switch (deviations_.refresh) {
        case Refresh::Standard:
            setMusicPicture(musicOn());
            break;
        case Refresh::Nothing:
            break;
        case Refresh::WithTune:
            // Music off shows the off picture. Music on with a silent channel starts the tune,
            // with the volume set first. Music on with something already playing changes neither
            // tune nor picture.
            if (!musicOn()) {
                setMusicPicture(false);
            } else if (!SoundManager::sharedSoundManager()->isBackGroundPlaying()) {
                SoundManager::sharedSoundManager()->setBackgroundMusicVolume(kTuneVolume);
                SoundManager::sharedSoundManager()->playBackgroundMusic_home(deviations_.tune);
                setMusicPicture(true);
            }
            break;
    }
}

void SceneFrame::toggleMusic() {
    GameData* data = GameData::sharedGameData();
    data->Doflush();
    bool on = !data->getBackGroundMusic();
    if (!on) SoundManager::sharedSoundManager()->stopBackgroundMusic();
    // The flag must be set before showBtnMusic, which reads it again to choose the picture and,
    // under WithTune, to decide whether to start the tune.
    data->setBackGroundMusic(on);
    data->Doflush();
    showBtnMusic();
}

void SceneFrame::goHome() {
    if (deviations_.homePath == FrameDeviations::HomePath::Standard) {
        standardHome();
    } else if (customHome_) {
        customHome_();
    } else {
        engine::log("%s: no way home set", deviations_.className);
    }
}

void SceneFrame::standardHome() {
    // The owner's script is stopped before the scene change, so its timers do not run on while the
    // scene leaves.
    SceneScript::stop(owner_);
    GameData::GoHome(deviations_.className);
}
