// Chapter 1 of the board resumes the story at the stored checkpoint after a restart: each
// first-half checkpoint opens its scene, which stores it again.
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "game/kit/LayoutTags.h"
#include "testsupport/StoryTest.h"

namespace {

class CheckpointTest : public gametest::StoryTest {};

TEST_F(CheckpointTest, TheBoardOpensTheSceneOfTheStoredCheckpointAfterARestart) {
    const char* scenes[] = {"TaskGongzhu", "GZMogu", "CallLayer", "GZShapeover"};
    for (int checkpoint = 0; checkpoint < 4; ++checkpoint) {
        SCOPED_TRACE(checkpoint);
        GameData::sharedGameData()->setGzTaskIdx(checkpoint);
        // A new process: the store is read back from the settings file.
        GameData::purge();
        engine::Settings::instance().reload();
        ASSERT_EQ(GameData::sharedGameData()->getGzTaskIdx(), checkpoint);

        play(Navigator::build("NoticeLayer"));
        engine::Node* chapter = findTag(1, findTag(layouttag::kBackdrop, runningLayer()));
        ASSERT_NE(chapter, nullptr);
        tapNode(chapter);
        auto scenesAsked = sceneEvents();
        ASSERT_EQ(scenesAsked.size(), 1u);
        EXPECT_EQ(scenesAsked[0]["name"], scenes[checkpoint]);
        EXPECT_EQ(scenesAsked[0]["transition"], "page_turn_forward");
        EXPECT_EQ(storedCheckpoint(), checkpoint);
        engine::Director::getInstance()->reset();
    }
}

// The board plays its tune softly; whichever checkpoint it resumes, the story's lines play at
// the story's volume again.
TEST_F(CheckpointTest, EveryResumedSceneSpeaksAtTheStorysVolume) {
    GameData::sharedGameData()->setBackGroundMusic(true);
    for (int checkpoint = 0; checkpoint <= 6; ++checkpoint) {
        SCOPED_TRACE(checkpoint);
        GameData::sharedGameData()->setGzTaskIdx(checkpoint);
        startNamed("NoticeLayer");
        double tune = -1;
        for (const auto& e : built)
            if (e.value("op", "") == "bg_play") tune = e["volume"].get<double>();
        EXPECT_NEAR(tune, 0.22, 1e-3) << "the board's tune";
        tapNode(findTag(1, findTag(layouttag::kBackdrop, runningLayer())));
        settle();
        clearEvents();
        for (int i = 0; i < 30 * 60 && audio("bg_play").empty(); ++i) frames(1);
        ASSERT_FALSE(audio("bg_play").empty()) << runningName() << " says nothing";
        EXPECT_NEAR(audio("bg_play").front()["volume"].get<double>(), 0.9, 1e-3)
            << audio("bg_play").front().dump();
        engine::Director::getInstance()->reset();
    }
}

}  // namespace

namespace {

using StoryEndTest = gametest::StoryTest;

// The story's last scene counts chapter 1 as finished: the board then celebrates once, and
// chapter 2 answers that it is coming, no longer that chapter 1 comes first.
TEST_F(StoryEndTest, TheLastSceneRaisesTheFinishedCountAndTheBoardCelebratesOnce) {
    ASSERT_EQ(GameData::sharedGameData()->getDataLvl(), 0);
    startNamed("GZTaskOver");
    runTo(13.6);
    EXPECT_EQ(handOvers(), std::vector<std::string>{"NoticeLayer/page_turn_backward"});
    EXPECT_EQ(storedSettings().value("data_lvl", -1), 1) << "saved at once";
    settle();
    ASSERT_EQ(runningName(), "NoticeLayer");
    engine::Node* card = findTag(1, findTag(layouttag::kBackdrop, runningLayer()));
    EXPECT_NE(figure("lihua", card), nullptr) << "fireworks over chapter 1's card";
    EXPECT_EQ(count({0, "audio", "fx_play", "comm/theend.wav"}), 1);

    clearEvents();
    tapNode(findTag(2, findTag(layouttag::kBackdrop, runningLayer())));
    EXPECT_EQ(audio("fx_play", "comm/jqqd.wav").size(), 1u);
    EXPECT_TRUE(audio("fx_play", "comm/finishbefore.wav").empty());

    // The next visit of the board is an ordinary one.
    engine::Director::getInstance()->reset();
    play(Navigator::build("NoticeLayer"));
    EXPECT_EQ(figure("lihua"), nullptr);
    EXPECT_EQ(count({0, "audio", "fx_play", "comm/theend.wav"}), 0);
}

}  // namespace
