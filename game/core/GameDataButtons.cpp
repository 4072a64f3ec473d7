// GameData: the home button and the music button's refresh.
#include "game/core/GameData.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"

namespace {

constexpr int kHomeButtonTag = 1234;
constexpr int kCornerZOrder = 110;

}  // namespace

void GameData::refreshMusicSts(bool flip, engine::Button* button, const std::string& music) {
    // Without a flip nothing is saved; the button and the playback are only brought in line with
    // the current flag.
    if (flip) {
        setBackGroundMusic(!getBackGroundMusic());
        Doflush();
    }
    SoundManager* sound = SoundManager::sharedSoundManager();
    // Read after the flip, so the new state is shown: music that was on ends with the off picture
    // and stopped playback.
    if (getBackGroundMusic()) {
        button->loadTextureNormal("comm/musicOn.ruvex");
        sound->playBackgroundMusic(music);
    } else {
        button->loadTextureNormal("comm/musicOff.ruvex");
        sound->stopBackgroundMusic();
    }
}

engine::Button* GameData::showHome(engine::Node* parent) {
    engine::Button* home = engine::Button::create("comm/btn_home.png");
    home->setScale(0.7f);
    // Measured from the visible height to stay 40 units below the top edge: a height of 640 gives
    // y = 600.
    home->setPosition(40, engine::Director::getInstance()->getVisibleSize().height - 40);
    home->setTag(kHomeButtonTag);
    parent->addChild(home, kCornerZOrder);
    return home;
}
