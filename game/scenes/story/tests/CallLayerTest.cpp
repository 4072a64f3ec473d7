// The phone call: its script, checkpoint 2 at once, the go button and the way home.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "game/core/GameData.h"
#include "game/scenes/story/CallLayer.h"
#include "testsupport/StoryTest.h"

namespace {

// Drives the phone call scene on a simulated clock and checks what it records: sounds, ad codes,
// scene changes, log lines and the stored checkpoint. A test builds the scene with createScene,
// hands it to play, then moves time on with runTo before looking at figures or events. What the
// build itself does can be checked before play. Times passed to runTo count from the scene's start
// and only go forward within one run.
class CallLayerTest : public gametest::StoryTest {
protected:
    // Looks the button up in the layer now running, so call it after play.
    engine::Node* goButton() { return findTag(CallLayer::kGoTag, runningLayer()); }
};

TEST_F(CallLayerTest, TheCallPlaysToTheGoButtonAt36) {
    engine::Scene* scene = CallLayer::createScene(0);
    // Checked before play: the ad code and the opening line belong to the build, not to the timed
    // script.
    EXPECT_EQ(adCodes(), std::vector<int>{1001});
    EXPECT_EQ(count({0, "audio", "bg_play", "snd/gz/tocunzhang.wav"}), 1);
    play(scene);
    runTo(36);
    expectTimeline({
        {10.1, "audio", "bg_play", "snd/gz/cunzhang/goodjob.wav"},
        {26.0, "audio", "fx_play", "snd/gz/yuanyi.wav"},
        {26.8, "audio", "bg_play", "snd/gz/cunzhang/xingzhuang.wav"},
        {32.0, "audio", "bg_play", "snd/gz/teach.wav"},
    });
    EXPECT_TRUE(goButton()->isVisible());
    // At 36 the script only shows the button; the scene changes on a tap, not by itself.
    EXPECT_TRUE(sceneEvents().empty());
}

TEST_F(CallLayerTest, FiguresAndTheirAnimationsThroughTheScript) {
    play(CallLayer::createScene(0));
    engine::Node* chief = figure("maiasaurusa");
    engine::Node* hero = figure("T-Rex");
    engine::Node* boy = figure("boya");
    engine::Node* sidekick = figure("helonga");
    ASSERT_TRUE(chief && hero && boy && sidekick);
    EXPECT_EQ(chief->animationName(), "idle");
    EXPECT_EQ(boy->animationName(), "cry");
    EXPECT_EQ(hero->animationName(), "talk2");
    EXPECT_EQ(sidekick->getParent(), hero);
    // Hero and boy hang on the same layout picture, so their positions compare directly.
    EXPECT_EQ(boy->getPosition(), hero->getPosition() + engine::Vec2(50, 20));
    // A negative x scale mirrors a figure. The sidekick's is relative to the hero: -0.6 inside
    // -0.2 gives +0.12, so the two flips cancel on screen.
    for (engine::Node* f : {chief, hero, boy, sidekick}) EXPECT_LT(f->getScaleX(), 0);
    // One 60 Hz frame before 10.0, which pins the start of the walk to that very frame.
    runTo(10.0 - 1.0 / 60);
    EXPECT_EQ(hero->animationName(), "talk2");
    runTo(10.0);
    EXPECT_EQ(hero->animationName(), "walk");
    EXPECT_EQ(sidekick->animationName(), "walk");
    runTo(10.2);
    EXPECT_EQ(chief->animationName(), "talk1");
    runTo(25.1);
    // An empty name means that no animation is playing.
    EXPECT_EQ(chief->animationName(), "");
    runTo(32.1);
    EXPECT_EQ(hero->animationName(), "talk1");
    runTo(35.5);
    EXPECT_EQ(hero->animationName(), "");
}

TEST_F(CallLayerTest, TheGoButtonIsHiddenUntil36ThenLeadsToTheShapeLesson) {
    play(CallLayer::createScene(0));
    engine::Node* go = goButton();
    // The same point is tapped before and after 36, so the button's visibility is what decides the
    // outcome.
    engine::Vec2 at = centreOf(go);
    runTo(35.9);
    EXPECT_FALSE(go->isVisible());
    tap(at);
    EXPECT_TRUE(sceneEvents().empty());
    runTo(36.05);
    ASSERT_TRUE(go->isVisible());
    EXPECT_EQ(go->getNumberOfRunningActions(), 1u);  // pulsing
    tap(at);
    ASSERT_EQ(sceneEvents().size(), 1u);
    EXPECT_EQ(sceneEvents()[0]["name"], "GZShapeLayer");
    EXPECT_EQ(sceneEvents()[0]["transition"], "tile_fade");
    EXPECT_TRUE(logged("CallLayer>>>>>>>>>>>>>>>>>> click"));
}

// The scene claims every touch, and a touch away from its buttons does nothing with it.
TEST_F(CallLayerTest, TapsAwayFromTheButtonsChangeNothing) {
    play(CallLayer::createScene(0));
    engine::Node* chief = figure("maiasaurusa");
    engine::Node* hero = figure("T-Rex");
    const engine::Vec2 chiefAt = chief->getPosition(), heroAt = hero->getPosition();
    // Figure centres are taken at the start and reused for each round of taps.
    const engine::Vec2 places[] = {{480, 270}, centreOf(chief), centreOf(hero), {900, 60}};
    // One round in each stretch of the script; the last, at 36.5, comes when the button is already
    // showing.
    for (double t : {1.0, 10.5, 27.0, 36.5}) {
        runTo(t);
        for (engine::Vec2 at : places) tap(at);
    }
    // The lines keep their times, so taps neither skip nor delay the script.
    expectTimeline({
        {10.1, "audio", "bg_play", "snd/gz/cunzhang/goodjob.wav"},
        {26.8, "audio", "bg_play", "snd/gz/cunzhang/xingzhuang.wav"},
        {32.0, "audio", "bg_play", "snd/gz/teach.wav"},
    });
    EXPECT_EQ(chief->getPosition(), chiefAt);
    EXPECT_EQ(hero->getPosition(), heroAt);
    EXPECT_TRUE(goButton()->isVisible());
    EXPECT_TRUE(sceneEvents().empty());
    EXPECT_FALSE(logged("CallLayer>>>>>>>>>>>>>>>>>> click"));
}

TEST_F(CallLayerTest, StoresCheckpointTwoAtOnceSoComingBackRestartsTheCall) {
    engine::Scene* scene = CallLayer::createScene(0);
    // Read before play, which proves that the build stores it.
    EXPECT_EQ(storedCheckpoint(), 2);
    play(scene);
    runTo(12);
    releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    ASSERT_EQ(sceneEvents().size(), 1u);
    EXPECT_EQ(sceneEvents()[0]["transition"], "page_turn_backward");
    // 1001 comes from the build, 1 from leaving.
    EXPECT_EQ(adCodes(), (std::vector<int>{1001, 1}));
    EXPECT_EQ(Navigator::checkpointScene(GameData::sharedGameData()->getGzTaskIdx()),
              std::string("CallLayer"));
}

// Spoken lines ride the background channel whatever the music flag says; the sound flag
// silences the effects only.
TEST_F(CallLayerTest, MusicOffKeepsTheLinesSoundOffDropsOnlyTheEffects) {
    struct Case {
        bool music;
        bool sound;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        // Labels a failing case by its flags: 1 is sound only, 10 music only, 0 both off.
        SCOPED_TRACE(c.music * 10 + c.sound);
        GameData::sharedGameData()->setBackGroundMusic(c.music);
        GameData::sharedGameData()->setSound(c.sound);
        play(CallLayer::createScene(0));
        runTo(33);
        // The leading 0 is no time to match: this line plays at 10.1 and is still counted.
        EXPECT_EQ(count({0, "audio", "bg_play", "snd/gz/cunzhang/goodjob.wav"}), 1);
        EXPECT_EQ(count({0, "audio", "bg_play", "snd/gz/cunzhang/xingzhuang.wav"}), 1);
        EXPECT_EQ(count({0, "audio", "bg_play", "snd/gz/teach.wav"}), 1);
        EXPECT_EQ(count({0, "audio", "fx_play", "snd/gz/yuanyi.wav"}), c.sound ? 1 : 0);
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
