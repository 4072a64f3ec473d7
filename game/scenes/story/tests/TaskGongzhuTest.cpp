// The village task: its script to the second, the checkpoint it stores and the way home on
// any key.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "game/core/GameData.h"
#include "game/kit/LayoutTags.h"
#include "game/scenes/story/TaskGongzhu.h"
#include "testsupport/StoryTest.h"

namespace {

using engine::EventKeyboard;
using gametest::Cue;

// Tests that use village() or mark() must set layer_ from the built scene first, since both search
// from it.
class TaskGongzhuTest : public gametest::StoryTest {
protected:
    engine::Node* village() { return findTag(layouttag::kBackdrop, layer_); }
    // Marker positions are local to the village, so the pan leaves them unchanged and a figure can
    // be compared with the same mark before and after it.
    engine::Vec2 mark(int i) { return village()->getChildByTag(i)->getPosition(); }
    engine::Node* layer_ = nullptr;  // the scene's layer, before it runs
};

TEST_F(TaskGongzhuTest, TheScriptRunsToTheForestWalkIn32Point4Seconds) {
    engine::Scene* scene = TaskGongzhu::createScene(0);
    // Read before play() because createScene itself starts the birds; the zero count of birds
    // further down covers only what follows play().
    auto initial = events("audio");
    ASSERT_FALSE(initial.empty());
    EXPECT_EQ(initial.back()["op"], "bg_play");
    EXPECT_EQ(initial.back()["file"], "snd/birds.mp3");
    EXPECT_EQ(initial.back()["loop"], true);
    play(scene);
    // Runs 1.6 s past the hand-over due at 32.4, so a second one in that time would break the
    // count of one below.
    runTo(34);
    expectTimeline({
        {5.6, "audio", "bg_play", "snd/task/gongzhu/g0.mp3"},
        {7.3, "audio", "bg_play", "snd/task/gongzhu/h0.mp3"},
        {11.7, "audio", "bg_play", "snd/task/gongzhu/c0.mp3"},
        {21.2, "audio", "bg_play", "snd/task/gongzhu/h1.mp3"},
        {24.0, "audio", "bg_play", "snd/task/gongzhu/g1.mp3"},
        {25.8, "audio", "fx_play", "snd/task/gongzhu/h2.mp3"},
        {32.4, "scene", "GZWalkLayer"},
    });
    auto scenes = sceneEvents();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["transition"], "tile_fade");
    // Lines play once and never loop; the birds are not started again.
    EXPECT_EQ(count({0, "audio", "bg_play", "snd/birds.mp3"}), 0);
    // The 0 is only a filler time: this line plays at 11.7 s and is still found, by event, op and
    // file. A missing event makes value() throw, which fails the test.
    EXPECT_EQ(find({0, "audio", "bg_play", "snd/task/gongzhu/c0.mp3"}).value()["loop"], false);
    // The village sends no ad code; the forest walk sends its own when it is built.
    EXPECT_EQ(adCodes(), std::vector<int>{1001});
}

// What stands where at the script's moments: the pan, the chief's pacing and sigh, the
// hero in front of the chief and his turn to leave.
TEST_F(TaskGongzhuTest, FiguresFollowTheChoreography) {
    engine::Scene* scene = TaskGongzhu::createScene(0);
    engine::Node* layer = scene->getChildren().front();
    engine::Node* chief = figure("maiasaurusa", layer);
    engine::Node* hero = figure("T-Rex", layer);
    engine::Node* sidekick = figure("helonga", layer);
    engine::Node* sun = figure("sun", layer);
    ASSERT_TRUE(chief && hero && sidekick && sun);
    layer_ = layer;
    // Taken before the scene runs, as the pan is checked as a distance from here.
    const float startY = village()->getPositionY();
    EXPECT_EQ(chief->getPosition(), mark(1));
    EXPECT_EQ(hero->getPosition(), mark(3));
    // Being the hero's child, the sidekick is carried along by his walks, so only its animation is
    // checked later.
    EXPECT_EQ(sidekick->getParent(), hero);
    EXPECT_LT(sidekick->getScaleX(), 0);
    for (int i = 0; i < TaskGongzhu::kMarkers; ++i)
        EXPECT_FALSE(village()->getChildByTag(i)->isVisible());
    play(scene);

    runTo(1.0);
    EXPECT_GT(chief->getScaleX(), 0);  // first leg, towards P0
    EXPECT_EQ(chief->animationName(), "worrywalk");
    runTo(1.5);
    EXPECT_FLOAT_EQ(village()->getPositionY(), startY);  // the pan starts now
    runTo(2.0);
    EXPECT_LT(chief->getScaleX(), 0);  // and back
    runTo(2.5);
    // The pan covers 540 in the 2 s from 1.5 to 3.5, so after 1 s it has risen 270. The tolerance
    // is one frame of travel: 540 / 2 / 60 = 4.5.
    EXPECT_NEAR(village()->getPositionY(), startY + 270, 540 / 2.0 / 60);  // halfway up
    runTo(3.5);
    EXPECT_FLOAT_EQ(village()->getPositionY(), startY + 540);
    EXPECT_FLOAT_EQ(sun->getPositionY(), 270 + 540);
    // The hero waits out the pan at his first mark; his walk to mark 2 fits between 3.5 and 5.5,
    // just ahead of the sidekick's line at 5.6.
    EXPECT_EQ(hero->getPosition(), mark(3));
    runTo(5.5);
    EXPECT_EQ(hero->getPosition(), mark(2));
    // One frame before the sigh the chief must still be pacing, which pins the change to the frame
    // ending at 9.5.
    runTo(9.5 - 1.0 / 60);
    EXPECT_EQ(chief->animationName(), "worrywalk");
    runTo(9.5);
    EXPECT_EQ(chief->animationName(), "sigh");
    EXPECT_LT(chief->getScaleX(), 0);
    EXPECT_EQ(hero->animationName(), "");
    // The pacing has to be stopped as well as the animation changed, or he would slide about while
    // sighing.
    EXPECT_EQ(chief->getNumberOfRunningActions(), 0u);
    runTo(12);
    EXPECT_EQ(chief->animationName(), "talk1");
    runTo(25.8);
    EXPECT_EQ(hero->animationName(), "talk");
    EXPECT_GT(hero->getScaleX(), 0);
    // The sign of the x scale is the facing: positive while he speaks at 25.8, negative once he
    // has turned to walk off.
    runTo(26.9);
    EXPECT_LT(hero->getScaleX(), 0);
    EXPECT_EQ(hero->animationName(), "walk");
    EXPECT_EQ(sidekick->animationName(), "walk");
    // The hand-over comes in the frame his walk ends, before its last step.
    runTo(32.4);
    EXPECT_NEAR(hero->getPositionX(), mark(3).x + 200, 2);
}

TEST_F(TaskGongzhuTest, StoresCheckpointZeroInTheSettingsFile) {
    // Storing 2 first proves that the 0 read later was written by the scene and was not there
    // already.
    GameData::sharedGameData()->setGzTaskIdx(2);
    ASSERT_EQ(storedCheckpoint(), 2);
    play(TaskGongzhu::createScene(0));
    EXPECT_EQ(storedCheckpoint(), 0);
}

TEST_F(TaskGongzhuTest, AnyReleasedKeyGoesHomeThroughTilesOff) {
    const EventKeyboard::KeyCode keys[] = {EventKeyboard::KeyCode::KEY_BACK,
                                           EventKeyboard::KeyCode::KEY_SPACE,
                                           EventKeyboard::KeyCode::KEY_A};
    for (EventKeyboard::KeyCode key : keys) {
        SCOPED_TRACE(static_cast<int>(key));
        // Ad codes are read from the host's recorded calls, so they are emptied for each key;
        // otherwise an earlier round's 1 could be counted again.
        host->clear();
        play(TaskGongzhu::createScene(0));
        // At 2 s the pan is under way, so the key is tried while the script is moving things.
        runTo(2);
        releaseKey(key);
        auto scenes = sceneEvents();
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["name"], "NoticeLayer");
        EXPECT_EQ(scenes[0]["transition"], "tiles_off");
        EXPECT_EQ(adCodes(), std::vector<int>{1});
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TaskGongzhuTest, TheHomeButtonSitsInTheVisibleCornerOnEveryScreen) {
    const int widths[] = {720, 960, 1200};
    for (int width : widths) {
        SCOPED_TRACE(width);
        // The width is set before the scene is built, so that the layout is made for it.
        useScreen(width);
        play(TaskGongzhu::createScene(0));
        engine::Node* home = findTag(103, runningLayer());
        ASSERT_NE(home, nullptr);
        // The button hangs on the layer and not on the village, so the pan does not carry it away.
        EXPECT_EQ(home->getParent(), runningLayer());
        // The place is 40 in from the left and 40 below the top of the 540 high screen, the same
        // at all three widths.
        EXPECT_EQ(home->getPosition(), (engine::Vec2{40, 500}));
        EXPECT_FLOAT_EQ(home->getScale(), 0.7f);
        EXPECT_EQ(findTag(102, runningLayer()), nullptr);
        tapNode(home);
        ASSERT_EQ(sceneEvents().size(), 1u);
        EXPECT_EQ(sceneEvents()[0]["transition"], "tiles_off");
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
