// The four narrated pages: their timing, the skip and the ignored back key.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "game/core/GameData.h"
#include "game/scenes/menus/IntroduceLayer.h"
#include "testsupport/GameSceneTest.h"

namespace {

using engine::EventKeyboard;

class IntroduceLayerTest : public gametest::GameSceneTest {};

// Nothing is touched here: three changes lead to the later pages and the fourth to the home scene.
TEST_F(IntroduceLayerTest, PagesTurnByThemselvesAndTheFifthChangeIsHome) {
    start(IntroduceLayer::createScene(0));
    // Each page's timer starts when the page enters, in the frame after the change was
    // asked for, and that frame counts: the changes come exactly 7.5, 4.5, 5.5, 4.5 s apart.
    advance(7.5 + 4.5 + 5.5 + 4.5 + 1);
    auto scenes = sceneEvents();
    ASSERT_EQ(scenes.size(), 4u);
    const char* names[] = {"IntroduceLayer", "IntroduceLayer", "IntroduceLayer", "HomeLayer"};
    double expected = 0;
    const double seconds[] = {7.5, 4.5, 5.5, 4.5};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expected += seconds[i];
        EXPECT_EQ(scenes[i]["name"], names[i]);
        EXPECT_EQ(scenes[i]["transition"], "tiles_off");
        // The running sums are 7.5, 12, 17.5 and 22 s. An event is recorded one frame short of its
        // sum, so a frame is added back, and the margin of half a frame makes a change that comes
        // a frame early or late fail.
        EXPECT_NEAR(since(scenes[i]) + 1 / 60.0, expected, 0.5 / 60);
    }
    settle();
    EXPECT_EQ(runningName(), "HomeLayer");
}

TEST_F(IntroduceLayerTest, EachPageShowsItsPictureAndNarrationWhateverTheMusicFlag) {
    // Narration is part of the story and not background music, so it has to play with the flag
    // off.
    GameData::sharedGameData()->setBackGroundMusic(false);
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        start(IntroduceLayer::createScene(page));
        engine::Node* layer = runningLayer();
        ASSERT_NE(layer, nullptr);
        ASSERT_FALSE(layer->getChildren().empty());
        engine::Node* picture = layer->getChildren().front();
        // Pages count from 0 and pictures from 1: page 0 shows story1.jpg.
        EXPECT_EQ(picture->textureName(), "picLMF/story/story" + std::to_string(page + 1) + ".jpg");
        EXPECT_EQ(picture->getPosition(), (engine::Vec2{480, 270}));
        EXPECT_EQ(engine::AudioEngine::instance().isBackgroundMusicPlaying(), true);
        // Clears the running scene so the next page does not start on top of this one.
        engine::Director::getInstance()->reset();
    }
}

TEST_F(IntroduceLayerTest, NarrationPlaysOnceAfterTheChannelIsStopped) {
    // Run directly instead of through start(), so that the first audio events are still there to
    // check.
    engine::Director::getInstance()->runWithScene(IntroduceLayer::createScene(2));
    auto audio = events("audio");
    ASSERT_GE(audio.size(), 3u);
    // The order matters: the old tune stops, the volume goes up to 0.9 from the 0.22 used by the
    // menu tunes, and then the voice starts. Sound files count from 0, so page 2 plays t2.mp3
    // although its picture is story3.jpg.
    EXPECT_EQ(audio[0]["op"], "bg_stop");
    EXPECT_EQ(audio[1]["op"], "bg_volume");
    EXPECT_FLOAT_EQ(audio[1]["volume"].get<float>(), 0.9f);
    EXPECT_EQ(audio[2]["op"], "bg_play");
    EXPECT_EQ(audio[2]["file"], "snd/tips/t2.mp3");
    EXPECT_EQ(audio[2]["loop"], false);
}

TEST_F(IntroduceLayerTest, SkipGoesHomeAtOnceAndThePageTimerNeverFires) {
    start(IntroduceLayer::createScene(0));
    engine::Node* skip = findTag(IntroduceLayer::kSkipTag);
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->getPosition(), (engine::Vec2{860, 500}));
    EXPECT_FLOAT_EQ(skip->getScale(), 0.6f);
    EXPECT_EQ(skip->textureName(), "picLMF/jump.png");
    // Skip just before the page timer is due: the page turn keeps the page alive past it.
    advance(7.1);
    tapNode(skip);
    EXPECT_TRUE(logged("IntroduceLayer>>>>>>>>>>>>>>>>>> click"));
    // The first page is due to turn at 7.5 s. Three more seconds go well past that, so a timer
    // that survived the skip would show up as a second scene change.
    advance(3);
    auto scenes = sceneEvents();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "HomeLayer");
    EXPECT_EQ(scenes[0]["transition"], "page_turn_forward");
    EXPECT_EQ(runningName(), "HomeLayer");
}

TEST_F(IntroduceLayerTest, SkipOnPageTwoNeverShowsPageThree) {
    start(IntroduceLayer::createScene(2));
    tapNode(findTag(IntroduceLayer::kSkipTag));
    // Page 2 lasts 5.5 s and the next one 4.5 s, so 12 s would be enough for both timers to show
    // themselves.
    advance(12);
    for (const auto& e : sceneEvents()) EXPECT_EQ(e["name"], "HomeLayer");
    // The loop above would also pass on an empty list, so the count proves that the skip did
    // change the scene.
    EXPECT_EQ(sceneEvents().size(), 1u);
}

TEST_F(IntroduceLayerTest, BackKeyDoesNothing) {
    start(IntroduceLayer::createScene(1));
    releaseKey(EventKeyboard::KeyCode::KEY_BACK);
    // Stays below this page's 4.5 s, so its normal turn cannot be mistaken for an answer to the
    // key.
    advance(4);
    EXPECT_TRUE(sceneEvents().empty());
    // The key is swallowed completely: unlike on the title screen, the host is not asked to exit.
    EXPECT_TRUE(host->calls().empty());
}

}  // namespace
