// The mushroom scene: its script, checkpoint 1, the figures' places and the way home.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "game/core/GameData.h"
#include "game/scenes/story/GZMogu.h"
#include "testsupport/StoryTest.h"

namespace {

// The tests build the scene with createScene(0), hand it to play, then move the clock with runTo
// or send taps, and read the outcome from recorded cues, scene events and the figures themselves.
class GZMoguTest : public gametest::StoryTest {};

TEST_F(GZMoguTest, LinesThenCryingThenTheCryingBoyAt10Point3) {
    play(GZMogu::createScene(0));
    engine::Node* hero = figure("T-Rex");
    engine::Node* sidekick = figure("helonga");
    ASSERT_TRUE(hero && sidekick);
    runTo(10.2);
    // Still just before the hand-over at 10.3: up to here the scene has reported no ad code.
    EXPECT_TRUE(adCodes().empty());
    // Runs 1.2 s past the hand-over, so a second scene request would show in the count of one
    // below.
    runTo(11.5);
    expectTimeline({
        {0.0 + 1.0 / 60, "audio", "bg_play", "snd/gz/sofast.wav"},
        {3.8, "audio", "bg_play", "snd/gz/genban/czkx.wav"},
        {5.8, "audio", "bg_play", "snd/gz/cry.mp3"},
        {10.3, "scene", "GZTalkBoy"},
    });
    // The cry is found although its cue came at 5.8, so the 0 is not a time to match.
    EXPECT_EQ(find({0, "audio", "bg_play", "snd/gz/cry.mp3"}).value()["loop"], true);
    EXPECT_EQ(find({0, "scene", "GZTalkBoy"}).value()["transition"], "tile_fade");
    EXPECT_EQ(sceneEvents().size(), 1u);
}

TEST_F(GZMoguTest, TheHeroThinksWhenTheCryingStarts) {
    play(GZMogu::createScene(0));
    engine::Node* hero = figure("T-Rex");
    engine::Node* sidekick = figure("helonga");
    runTo(0.5);
    EXPECT_EQ(hero->animationName(), "talk1");
    runTo(3.8 + 1.0 / 60);
    EXPECT_EQ(hero->animationName(), "");  // the line's time is up: he holds his pose
    runTo(4.0);
    EXPECT_EQ(sidekick->animationName(), "talk1");
    // Looked at one frame before the cue and again on it, which pins the change to a single frame
    // of 1/60 s.
    runTo(5.8 - 1.0 / 60);
    EXPECT_EQ(hero->animationName(), "");
    runTo(5.8);
    EXPECT_EQ(hero->animationName(), "think");
}

TEST_F(GZMoguTest, StoresCheckpointOneBeforeAnythingShowsAndKeepsItOnTheWayHome) {
    engine::Scene* scene = GZMogu::createScene(0);
    // Read before play, so it is createScene itself that stores the checkpoint.
    EXPECT_EQ(storedCheckpoint(), 1);
    play(scene);
    tapNode(findTag(103, runningLayer()));
    ASSERT_EQ(sceneEvents().size(), 1u);
    EXPECT_EQ(sceneEvents()[0]["name"], "NoticeLayer");
    EXPECT_EQ(sceneEvents()[0]["transition"], "page_turn_backward");
    EXPECT_EQ(adCodes(), std::vector<int>{1});
    EXPECT_EQ(storedCheckpoint(), 1);
    EXPECT_EQ(GameData::sharedGameData()->getGzTaskIdx(), 1);
}

// Both stand on the glade's ground, facing right, either side of the middle, whatever the
// screen's width; there is no music button and taps elsewhere do nothing.
TEST_F(GZMoguTest, FiguresStandEitherSideOfTheMiddle) {
    // At 720 they stand at x 260 and 460, at 960 at 380 and 580, at 1200 at 500 and 700.
    for (int width : {720, 960, 1200}) {
        SCOPED_TRACE(width);
        useScreen(width);
        play(GZMogu::createScene(0));
        engine::Node* hero = figure("T-Rex");
        engine::Node* sidekick = figure("helonga");
        EXPECT_EQ(hero->getPosition(), (engine::Vec2{width / 2.0f - 100, 180}));
        EXPECT_EQ(sidekick->getPosition(), (engine::Vec2{width / 2.0f + 100, 180}));
        EXPECT_LT(hero->getScaleX(), 0);
        EXPECT_LT(sidekick->getScaleX(), 0);
        EXPECT_EQ(hero->getLocalZOrder(), 2);
        EXPECT_EQ(findTag(102, runningLayer()), nullptr);
        EXPECT_EQ(findTag(103, runningLayer())->getPosition(), (engine::Vec2{30, 510}));
        tap({width / 2.0f, 270});
        EXPECT_TRUE(sceneEvents().empty());
        // Each width plays its own scene within this one test, so the director is reset between
        // rounds.
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
