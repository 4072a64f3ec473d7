/*
 * Sets up a board of three chapter cards and answers taps on them. init reads the finished count,
 * dresses each card by it, then adds the corner buttons, a celebration if one is due and the idle
 * hint. A card's tag is its chapter number, one more than its index, and chapterCard turns that
 * tag into a button for the other methods. onButton opens the story for chapter 1 and calls
 * showNotice for 2 and 3. cardScale_ must be filled before a pulse starts, because showNotice
 * resets the card to it.
 */
#include "game/scenes/menus/NoticeLayer.h"

#include <cstdio>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "game/core/SoundManager.h"
#include "game/kit/IdleHelp.h"
#include "game/kit/LayoutTags.h"
#include "game/kit/StoryEnd.h"
#include "game/promo/UIDtBtn.h"

namespace {

// The board's home button sits from the visible origin on both axes; it leads back to the
// home scene, as the back key does.
const FrameDeviations kFrame{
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

NoticeLayer::NoticeLayer() : SceneLayer(kFrame) {}

void NoticeLayer::addOverlays(engine::Scene* scene) { UIDtBtn::PopDating(scene); }

bool NoticeLayer::init(int) {
    if (!initFrame()) return false;
    frame().setCustomHome([this] { goHome(); });
    SoundManager* sound = SoundManager::sharedSoundManager();
    // Earlier sound has to end first, as the board's tune starts only when nothing plays.
    sound->stopBackgroundMusic();
    sound->stopAllEffectSound();
    sound->setBackgroundMusicVolume(kMenuVolume);

    engine::Widget* root = frame().loadLayout(kLayout);
    board_ = frame().find<engine::ImageView>(root, layouttag::kBackdrop);
    int finished = GameData::sharedGameData()->getDataLvl();
    for (int i = 0; i < kChapters; ++i) setUpChapter(i, finished);

    frame().addCornerButtons(clickHandler());
    if (StoryEnd::takeCelebration()) celebrate();
    // The hand alone on chapter 1: the board's tune plays on.
    if (engine::Button* first = chapterCard(1)) {
        IdleHelp::attach(this, [first] {
            return IdleHelp::tapHint(first->getParent(), first->getPosition(),
                                     first->getLocalZOrder() + 1);
        });
    }
    return true;
}

void NoticeLayer::celebrate() {
    engine::Button* card = chapterCard(1);
    if (!card) return;
    GameData::showLihua(card, card->getContentSize());
    SoundManager::sharedSoundManager()->playEffectSound(StoryEnd::kLine);
}

// The chapter cards are direct children of the board: a deep search for tag 2 could find
// a finished mark instead.
engine::Button* NoticeLayer::chapterCard(int tag) const {
    // Null when the board is missing, no child has the tag or the child is not a button; the
    // callers check for that.
    return board_ ? dynamic_cast<engine::Button*>(board_->getChildByTag(tag)) : nullptr;
}

// Chapters beyond the finished count show their locked card; the next one to play pulses.
void NoticeLayer::setUpChapter(int index, int finished) {
    engine::Button* chapter = chapterCard(index + 1);
    if (!chapter) {
        engine::log("NoticeLayer: no chapter button %i", index + 1);
        return;
    }
    // With one chapter finished, card 1 keeps its picture and its mark, card 2 keeps its picture,
    // loses the mark and pulses, and card 3 gets t3.png and the go.png badge and loses the mark.
    if (finished < index) {
        char card[32];
        std::snprintf(card, sizeof card, "picLMF/task/t%i.png", index + 1);
        chapter->loadTextureNormal(card);
        if (auto* badge = dynamic_cast<engine::ImageView*>(chapter->getChildByTag(kBadgeTag))) {
            badge->loadTexture("picLMF/task/go.png");
        }
    }
    // Must be read before DoScale below: once a pulse runs, the scale may already be enlarged.
    cardScale_[index] = chapter->getScale();
    chapter->addTouchEventListener(clickHandler());
    // The mark is only ever hidden here, so a finished chapter keeps it as the layout has it.
    if (index >= finished) {
        if (engine::Node* mark = chapter->getChildByTag(kFinishedMarkTag)) mark->setVisible(false);
    }
    // When all three chapters are finished no index matches, and no card pulses.
    if (index == finished) GameData::DoScale(chapter, kPulse);
}

void NoticeLayer::onButton(int tag) {
    if (tag == 1) {
        // The checkpoint is read at the tap, and chapter 1 opens there however many chapters are
        // finished.
        Navigator::openCheckpoint(GameData::sharedGameData()->getGzTaskIdx());
    } else if (tag == 2 || tag == 3) {
        if (engine::Button* card = chapterCard(tag)) showNotice(card, tag);
    }
}

// A press starts the notice and the pulse afresh: stacked pulses would grow the card from its
// already enlarged scale without end, and faded notices would pile up on it.
void NoticeLayer::showNotice(engine::Button* chapter, int tag) {
    if (engine::Node* shown = chapter->getChildByTag(kNoticeTag)) shown->removeFromParent();
    engine::Sprite* notice = engine::Sprite::create(kNotice);
    notice->setTag(kNoticeTag);
    const char* hint = kHintComingSoon;
    // Chapter 2 with nothing finished swaps both the picture and the spoken hint. Chapter 3, and
    // chapter 2 once a chapter is finished, keep the first pair.
    if (tag == 2 && GameData::sharedGameData()->getDataLvl() == 0) {
        notice->initWithFile(kNoticeFinishFirst);
        hint = kHintFinishFirst;
    }
    SoundManager::sharedSoundManager()->playEffectSound(hint);
    engine::Size card = chapter->getContentSize();
    // In the card's own coordinates, centred and 50 above its top edge: a card of 300 by 200 puts
    // the notice at 150, 250. Being the card's child, it scales with the pulse.
    notice->setPosition(card.width / 2, card.height + kNoticeRise);
    chapter->addChild(notice, kNoticeZ);
    // The order matters: the old pulse stops, the laid-out scale comes back, and only then does a
    // new pulse start from it. tag - 1 turns the chapter number back into an index.
    chapter->stopAllActions();
    chapter->setScale(cardScale_[tag - 1]);
    GameData::DoScale(chapter, kPulse);
    // Holds for 3 seconds, fades for 3 and then removes itself, so an undisturbed notice is gone
    // after 6.
    notice->runAction(engine::Sequence::create({engine::DelayTime::create(kNoticeHoldSeconds),
                                                engine::FadeOut::create(kNoticeFadeSeconds),
                                                engine::RemoveSelf::create()}));
}

void NoticeLayer::goHome() { Navigator::goHome(kName); }
