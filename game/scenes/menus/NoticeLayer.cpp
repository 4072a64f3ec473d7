#include "game/scenes/menus/NoticeLayer.h"

#include <cstdio>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "game/app/SceneFlow.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/promo/UIDtBtn.h"

namespace {

// The board's home button sits from the visible origin on both axes; it leads back to the
// home scene, as the back key does.
const FrameDeviations kFrame{
    .className = "NoticeLayer",
    .corners = FrameDeviations::Corners::Wide,
    .music = FrameDeviations::MusicButton::Shown,
    .refresh = FrameDeviations::MusicRefresh::WithTune,
    .tune = "snd/notice.mp3",
    .homePath = FrameDeviations::HomePath::Custom,
    .homeButton = FrameButton{"comm/menu_down1.ruvex", "comm/menu_down2.ruvex", 0.7f,
                              FramePlace::topLeft(40, 40).withOriginY(), FrameDeviations::kHomeTag},
};

constexpr float kMenuVolume = 0.9f;
constexpr float kPulse = 1.1f;
constexpr float kNoticeHoldSeconds = 3;
constexpr float kNoticeFadeSeconds = 3;
constexpr float kNoticeRise = 50;

constexpr const char* kNotice = "picLMF/task_kuang1.png";
constexpr const char* kNoticeFinishFirst = "picLMF/task_kuang2.png";
constexpr const char* kHintComingSoon = "comm/jqqd.wav";
constexpr const char* kHintFinishFirst = "comm/finishbefore.wav";

}  // namespace

NoticeLayer::NoticeLayer() : CommonLayer(kFrame) {}

engine::Scene* NoticeLayer::createScene(int n) {
    engine::Scene* scene = engine::Scene::create();
    if (NoticeLayer* layer = create(n)) scene->addChild(layer);
    UIDtBtn::PopDating(scene);
    return scene;
}

NoticeLayer* NoticeLayer::create(int n) { return engine::createAutoreleased<NoticeLayer>(n); }

bool NoticeLayer::init(int) {
    if (!CommonLayer::init()) return false;
    frame().setCustomHome([this] { goHome(); });
    frame().listenForKeys();
    SceneFrame::seedRandom();
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->stopBackgroundMusic();
    sound->stopAllEffectSound();
    sound->setBackgroundMusicVolume(kMenuVolume);

    auto click = [this](engine::Ref* sender, engine::Widget::TouchEventType type) { BtnClickCallBack(sender, type); };
    engine::Widget* root = frame().loadLayout(kLayout);
    board_ = frame().find<engine::ImageView>(root, kBoardTag);
    int finished = GameData::sharedGameData()->getDataLvl();
    for (int i = 0; i < kChapters; ++i) setUpChapter(i, finished, click);

    frame().addCornerButtons(click);
    visibleSize_ = frame().visibleSize();
    musicButton_ = frame().musicButton();
    return true;
}

// Chapters beyond the finished count show their locked card; the next one to play pulses.
void NoticeLayer::setUpChapter(int index, int finished, const SceneFrame::Click& click) {
    // The chapter cards are direct children of the board: a deep search for tag 2 could
    // find a finished mark instead.
    auto* chapter = board_ ? dynamic_cast<engine::Button*>(board_->getChildByTag(index + 1)) : nullptr;
    if (!chapter) {
        engine::log("NoticeLayer: no chapter button %i", index + 1);
        return;
    }
    if (finished < index) {
        char card[32];
        std::snprintf(card, sizeof card, "picLMF/task/t%i.png", index + 1);
        chapter->loadTextureNormal(card);
        if (auto* badge = dynamic_cast<engine::ImageView*>(chapter->getChildByTag(kBadgeTag))) {
            badge->loadTexture("picLMF/task/go.png");
        }
    }
    chapter->addTouchEventListener(click);
    if (index >= finished) {
        if (engine::Node* mark = chapter->getChildByTag(kFinishedMarkTag)) mark->setVisible(false);
    }
    if (index == finished) GameData::DoScale(chapter, kPulse);
}

void NoticeLayer::BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
    frame().onClick(sender, type, [this, sender](int tag) {
        if (tag == 1) {
            SceneFlow::openCheckpoint(GameData::sharedGameData()->getGzTaskIdx());
        } else if (tag == 2 || tag == 3) {
            showNotice(static_cast<engine::Button*>(sender), tag);
        }
    });
}

// Each press adds one more notice and one more pulse to the card while the board lives.
void NoticeLayer::showNotice(engine::Button* chapter, int tag) {
    engine::Sprite* notice = engine::Sprite::create(kNotice);
    const char* hint = kHintComingSoon;
    if (tag == 2 && GameData::sharedGameData()->getDataLvl() == 0) {
        notice->initWithFile(kNoticeFinishFirst);
        hint = kHintFinishFirst;
    }
    SoundManager::sharedSoundManager()->playEffectSound(hint);
    engine::Size card = chapter->getContentSize();
    notice->setPosition(card.width / 2, card.height + kNoticeRise);
    chapter->addChild(notice, kNoticeZ);
    GameData::DoScale(chapter, kPulse);
    notice->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kNoticeHoldSeconds), engine::FadeOut::create(kNoticeFadeSeconds)}));
}

void NoticeLayer::goHome() { SceneFlow::toHomeScene(true); }
