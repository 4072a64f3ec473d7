// The chapter board: its cards, the notices and hints of chapters 2 and 3, chapter 1's
// checkpoint, the way back to the home scene and its tune.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "game/kit/LayoutTags.h"
#include "game/scenes/menus/NoticeLayer.h"
#include "testsupport/GameSceneTest.h"

namespace {

using engine::EventKeyboard;

// Opens the board with a chosen progress and checks its cards, their notices and the sounds and
// scenes that follow a press.
class NoticeLayerTest : public gametest::GameSceneTest {
protected:
    engine::Node* board() { return findTag(layouttag::kBackdrop, runningLayer()); }
    // The cards are direct children of the backdrop, tagged with their chapter numbers 1 to 3. The
    // backdrop itself must exist, as it is used unchecked.
    engine::Button* chapter(int tag) {
        return dynamic_cast<engine::Button*>(board()->getChildByTag(tag));
    }
    // Filters by operation: bg_play for tunes and fx_play for the spoken hints.
    std::vector<nlohmann::json> audio(const std::string& op) {
        std::vector<nlohmann::json> out;
        for (const auto& e : events("audio"))
            if (e["op"] == op) out.push_back(e);
        return out;
    }
};

TEST_F(NoticeLayerTest, FreshInstallCardsFirstPulsesNoFinishedMarks) {
    start(NoticeLayer::createScene(0));
    for (int tag = 1; tag <= 3; ++tag) {
        SCOPED_TRACE(tag);
        engine::Button* card = chapter(tag);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->textureName(), "picLMF/task/t" + std::to_string(tag) + ".png");
        EXPECT_FALSE(card->getChildByTag(NoticeLayer::kFinishedMarkTag)->isVisible());
    }
    EXPECT_EQ(chapter(2)->getChildByTag(NoticeLayer::kBadgeTag)->textureName(),
              "picLMF/task/go.png");
    // With nothing finished the first card alone runs an action, its pulse, which points the child
    // to where to begin.
    EXPECT_EQ(chapter(1)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(chapter(2)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(chapter(3)->getNumberOfRunningActions(), 0u);
}

TEST_F(NoticeLayerTest, TheBoardTuneWithMusicOnSilenceWithMusicOff) {
    // Run without start() so that the tune played on opening is still among the events.
    engine::Director::getInstance()->runWithScene(NoticeLayer::createScene(0));
    ASSERT_EQ(audio("bg_play").size(), 1u);
    EXPECT_EQ(audio("bg_play")[0]["file"], "snd/notice.mp3");
    EXPECT_EQ(audio("bg_play")[0]["loop"], true);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.22f);

    engine::Director::getInstance()->reset();
    GameData::sharedGameData()->setBackGroundMusic(false);
    start(NoticeLayer::createScene(0));
    // The tune from the first half is no longer counted after start(), so an empty list means that
    // this scene stayed silent.
    EXPECT_TRUE(audio("bg_play").empty());
    auto* music = dynamic_cast<engine::Button*>(findTag(102, runningLayer()));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->textureName(), "comm/musicOff.ruvex");
    tapNode(music);
    ASSERT_EQ(audio("bg_play").size(), 1u);
    EXPECT_EQ(audio("bg_play")[0]["file"], "snd/notice.mp3");
}

TEST_F(NoticeLayerTest, ChaptersTwoAndThreeAnswerWithANoticeAndAHint) {
    struct Case {
        int tag;
        int finished;
        const char* notice;
        const char* hint;
    };
    // The answer depends on the card and on the finished count. Chapter 2 changes its notice and
    // hint once one chapter is finished, and then gives the same pair as chapter 3 gives with
    // none.
    const Case cases[] = {
        {2, 0, "picLMF/task_kuang2.png", "comm/finishbefore.wav"},
        {3, 0, "picLMF/task_kuang1.png", "comm/jqqd.wav"},
        {2, 1, "picLMF/task_kuang1.png", "comm/jqqd.wav"},
    };
    for (const Case& c : cases) {
        // Packs the case into one number: 21 is chapter 2 with one chapter finished.
        SCOPED_TRACE(c.tag * 10 + c.finished);
        GameData::sharedGameData()->setDataLvl(c.finished);
        start(NoticeLayer::createScene(0));
        engine::Button* card = chapter(c.tag);
        // Counted before the press, because the card already carries its badge and its finished
        // mark.
        size_t before = card->getChildrenCount();
        tapNode(card);
        EXPECT_TRUE(logged("NoticeLayer>>>>>>>>>>>>>>>>>> click"));
        auto effects = audio("fx_play");
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]["file"], c.hint);
        ASSERT_EQ(card->getChildrenCount(), before + 1);
        engine::Node* notice = nullptr;
        // The z-order tells the notice from the card's own marks.
        for (engine::Node* child : card->getChildren())
            if (child->getLocalZOrder() == NoticeLayer::kNoticeZ) notice = child;
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->textureName(), c.notice);
        engine::Size size = card->getContentSize();
        // Centred over the card and 50 above its top edge, in the card's coordinates: a card of
        // 200 by 300 would hold it at (100, 350).
        EXPECT_EQ(notice->getPosition(), (engine::Vec2{size.width / 2, size.height + 50}));
        EXPECT_EQ(card->getNumberOfRunningActions(), 1u);  // one pulse, even on the pulsing card
        // Stays 3 s, fades out in 3 s, and then goes.
        advance(2.9);
        EXPECT_EQ(notice->getOpacity(), 255);
        // This is 4.4 s after the press, about 1.4 s into the 3 s fade, so the opacity must lie
        // strictly between the two ends, near 136.
        advance(1.5);
        EXPECT_GT(notice->getOpacity(), 0);
        EXPECT_LT(notice->getOpacity(), 255);
        // At 6.1 s the stay and the fade, 6 s together, are over, and the notice must have left
        // the card and not just be transparent.
        advance(1.7);
        EXPECT_EQ(card->getChildrenCount(), before);
        EXPECT_TRUE(sceneEvents().empty());
        engine::Director::getInstance()->reset();
    }
}

// A child pressing a locked card again and again: the card keeps swinging between its own
// scale and 1.1 times that, and holds one notice at a time.
TEST_F(NoticeLayerTest, RepeatedPressesNeitherGrowTheCardNorPileUpNotices) {
    GameData::sharedGameData()->setDataLvl(0);
    start(NoticeLayer::createScene(0));
    engine::Button* card = chapter(3);
    // Read before the first press, as the measure for every later swing.
    float own = card->getScale();
    size_t before = card->getChildrenCount();
    float largest = own;
    // Each press is followed by 0.6 s, well inside the 3 s a notice stays, so the next press finds
    // the last notice still up and the card possibly in mid-swing.
    for (int press = 0; press < 20; ++press) {
        tapNode(card);
        for (int step = 0; step < 6; ++step) {
            advance(0.1);
            largest = std::max(largest, card->getScale());
        }
        EXPECT_LE(card->getChildrenCount(), before + 1);
        EXPECT_EQ(card->getNumberOfRunningActions(), 1u);
    }
    // A pulse that took the current scale as its base could grow with each press, up to about 6.7
    // times after twenty steps of 1.1. The small extra term absorbs float rounding.
    EXPECT_LE(largest, own * 1.1f + 1e-4f);
    // Longer than the 6 s life of the last notice, so the card must be back to its own children.
    advance(6.5);
    EXPECT_EQ(card->getChildrenCount(), before);
}

TEST_F(NoticeLayerTest, ChapterOneWithoutTheCheckpointsSceneIsLoggedAndIgnored) {
    GameData::sharedGameData()->setGzTaskIdx(5);
    start(NoticeLayer::createScene(0));
    tapNode(chapter(1));
    // Asks Navigator for the checkpoint's scene, so the test holds whether or not there is one.
    // Without a scene the press has to leave a log line and stay on the board.
    if (const char* scene = Navigator::checkpointScene(5)) {
        ASSERT_EQ(sceneEvents().size(), 1u);
        EXPECT_EQ(sceneEvents()[0]["name"], scene);
        EXPECT_EQ(sceneEvents()[0]["transition"], "page_turn_forward");
    } else {
        EXPECT_TRUE(sceneEvents().empty());
        EXPECT_TRUE(logged("no scene for checkpoint 5"));
    }
    // The board sends no ad code of its own; a story scene may send one when it is built.
    for (const auto& call : host->callsOf("info")) EXPECT_EQ(call.args, std::vector<HostArg>{1001});
}

TEST_F(NoticeLayerTest, HomeButtonAndBackKeyTurnBackToTheHomeScene) {
    // The button and the key get a scene each, and both must lead to the same single backward page
    // turn.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        start(NoticeLayer::createScene(0));
        engine::Node* home = findTag(103, runningLayer());
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->getPosition(), (engine::Vec2{40, 500}));
        if (byKey) {
            releaseKey(EventKeyboard::KeyCode::KEY_BACK);
        } else {
            tapNode(home);
        }
        auto scenes = sceneEvents();
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["name"], "HomeLayer");
        EXPECT_EQ(scenes[0]["transition"], "page_turn_backward");
        EXPECT_TRUE(host->callsOf("info").empty());
        // The event shows that the change was asked for; after settling, the running scene itself
        // must be the home scene.
        settle();
        EXPECT_EQ(runningName(), "HomeLayer");
        engine::Director::getInstance()->reset();
    }
}

TEST_F(NoticeLayerTest, OtherKeysAndADraggedTapDoNothing) {
    start(NoticeLayer::createScene(0));
    releaseKey(EventKeyboard::KeyCode::KEY_ENTER);
    engine::Vec2 card = centreOf(chapter(3));
    // Lifts 300 units below the card's centre, so neither a notice nor its hint may follow.
    press(card, card + engine::Vec2{0, -300});
    EXPECT_TRUE(sceneEvents().empty());
    EXPECT_TRUE(audio("fx_play").empty());
}

TEST_F(NoticeLayerTest, TheMoreAppsButtonIsOffered) {
    engine::Scene* scene = NoticeLayer::createScene(0);
    // The board and the more-apps button are the only children; the privacy layer and the
    // grown-ups' corner of the home scene are not added here.
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_STREQ(scene->getChildren()[1]->typeName(), "UIDtBtn");
}

}  // namespace
