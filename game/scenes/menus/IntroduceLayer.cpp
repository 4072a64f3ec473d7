/*
 * Shows one page of the picture book with its narration and moves on by a timer. init picks
 * picture, sound and duration from the page number; when the time is up, goHome raises page_ and
 * follows either the next page or the end. A tap on skip cancels the timer and follows a trigger
 * of its own.
 */
#include "game/scenes/menus/IntroduceLayer.h"

#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"

namespace {

// The pages have neither corner button nor a way home by key; the skip is their own.
const FrameDeviations kFrame{
    .home = FrameDeviations::HomeButton::None,
    .music = FrameDeviations::MusicButton::None,
    .backKey = FrameDeviations::BackKey::Nothing,
};

const FrameButton kSkipButton{"picLMF/jump.png", "", 0.6f,
                              FramePlace::topRight(100, 40).withOriginY(),
                              IntroduceLayer::kSkipTag};

// One entry for each page, so the length must stay kFinalPage + 1. Left alone, the book runs 7.5 +
// 4.5 + 5.5 + 4.5 = 22 seconds.
constexpr float kPageSeconds[] = {7.5f, 4.5f, 5.5f, 4.5f};
constexpr float kIntroVolume = 0.9f;

}  // namespace

IntroduceLayer::IntroduceLayer() : SceneLayer(kFrame) {}

float IntroduceLayer::pageSeconds(int page) {
    // A page outside 0 to 3 gets the first page's 7.5 seconds, not a read past the array.
    return page >= 0 && page <= kFinalPage ? kPageSeconds[page] : kPageSeconds[0];
}

bool IntroduceLayer::init(int page) {
    if (!initFrame()) return false;
    page_ = page;
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    SoundManager::sharedSoundManager()->setBackgroundMusicVolume(kIntroVolume);
    frame().readVisibleArea();
    engine::Size visible = frame().visibleSize();

    char name[64];
    // Pictures count from 1 and narrations from 0: page 2 shows story3.jpg and plays t2.mp3.
    std::snprintf(name, sizeof name, "picLMF/story/story%i.jpg", page_ + 1);
    story_ = engine::Sprite::create(name);
    story_->setPosition(visible.width / 2, visible.height / 2);
    addChild(story_);

    std::snprintf(name, sizeof name, "snd/tips/t%i.mp3", page_);
    // The narration plays once as background music, so stopping the effects in goHome does not end
    // it; the next page's init does.
    SoundManager::sharedSoundManager()->playBackgroundMusic(name, false);

    skip_ = frame().addButton(kSkipButton, clickHandler());
    scheduleOnce([this](float dt) { goHome(dt); }, pageSeconds(page_), "IntroduceLayer::goHome");
    return true;
}

void IntroduceLayer::goHome(float) {
    SoundManager::sharedSoundManager()->stopAllEffectSound();
    ++page_;
    // page_ is already raised here: page 2 becomes 3 and turns, page 3 becomes 4 and ends the
    // book.
    if (page_ > kFinalPage) {
        follow<kLastPage>();
    } else {
        follow<kNextPage>(page_);
    }
}

void IntroduceLayer::onButton(int tag) {
    if (tag == kSkipTag) {
        // The page timer must not turn a page under the home scene.
        unscheduleAllCallbacks();
        follow<kSkip>();
    } else if (tag == FrameDeviations::kHomeTag) {
        GameData::sharedGameData()->ExitGame();
    }
}
