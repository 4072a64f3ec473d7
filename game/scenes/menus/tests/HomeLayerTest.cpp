// The title screen: start, exit, back key, music and its tune, and the pop-ups over it.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/promo/UIDtBtn.h"
#include "game/scenes/menus/HomeLayer.h"
#include "game/scenes/menus/UIPrivcy.h"
#include "testsupport/GameSceneTest.h"

namespace {

using engine::EventKeyboard;

// Reads the title screen through its buttons' tags and through the recorded audio, scene and host
// calls.
class HomeLayerTest : public gametest::GameSceneTest {
protected:
    // Null both for a missing tag and for a node that is not a Button, so one ASSERT covers the
    // two.
    engine::Button* button(int tag) {
        return dynamic_cast<engine::Button*>(findTag(tag, runningLayer()));
    }
    // Keeps the bg_play entries in their order, so the size tells how many times a tune was
    // started.
    std::vector<nlohmann::json> tunes() {
        std::vector<nlohmann::json> out;
        for (const auto& e : events("audio"))
            if (e["op"] == "bg_play") out.push_back(e);
        return out;
    }
};

TEST_F(HomeLayerTest, WithMusicOnTheHomeTuneLoopsSoftly) {
    // Run directly rather than through start(), which leaves the opening tune out of the events:
    // the restart test below plays one on opening and one on the second tap, yet counts one.
    engine::Director::getInstance()->runWithScene(HomeLayer::createScene(0));
    ASSERT_EQ(tunes().size(), 1u);
    EXPECT_EQ(tunes()[0]["file"], "snd/home.mp3");
    EXPECT_EQ(tunes()[0]["loop"], true);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.22f);
    start(engine::Director::getInstance()->getRunningScene());
    EXPECT_EQ(button(102)->textureName(), "comm/musicOn.ruvex");
}

TEST_F(HomeLayerTest, WithMusicOffItIsSilentUntilTheMusicButtonTurnsItOn) {
    // The setting has to be in place before the scene is created, or the home tune would start
    // with music still on.
    GameData::sharedGameData()->setBackGroundMusic(false);
    GameData::sharedGameData()->Doflush();
    engine::Director::getInstance()->runWithScene(HomeLayer::createScene(0));
    frames(1);
    EXPECT_TRUE(tunes().empty());
    engine::Button* music = button(102);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->textureName(), "comm/musicOff.ruvex");
    EXPECT_EQ(music->getPosition(), (engine::Vec2{920, 500}));

    tapNode(music);
    // The tap must start the tune itself, at the same file and volume as a scene opened with music
    // on, and must save the choice.
    ASSERT_EQ(tunes().size(), 1u);
    EXPECT_EQ(tunes()[0]["file"], "snd/home.mp3");
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.22f);
    EXPECT_EQ(music->textureName(), "comm/musicOn.ruvex");
    EXPECT_EQ(storedSettings()["backGroundMusic"], true);
}

// With music on at the start, the first tap stops the tune and the second begins it anew. The
// single bg_play counted at the end is that restart.
TEST_F(HomeLayerTest, MusicOffAndOnAgainRestartsTheTune) {
    start(HomeLayer::createScene(0));
    engine::Button* music = button(102);
    tapNode(music);
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(music->textureName(), "comm/musicOff.ruvex");
    EXPECT_EQ(storedSettings()["backGroundMusic"], false);
    tapNode(music);
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    ASSERT_EQ(tunes().size(), 1u);
    EXPECT_EQ(tunes()[0]["file"], "snd/home.mp3");
}

TEST_F(HomeLayerTest, StartButtonPulsesAndOpensTheBoard) {
    start(HomeLayer::createScene(0));
    engine::Button* startButton = button(HomeLayer::kStartTag);
    ASSERT_NE(startButton, nullptr);
    float scale = startButton->getScale();
    // The pulse peaks after 0.9 s and is back after 1.8 s: a button at scale 0.5 would read 0.55
    // and then 0.5. The tolerance of 0.01 leaves room for frame steps.
    advance(0.9);
    EXPECT_NEAR(startButton->getScale(), scale * 1.1f, 0.01f);
    advance(0.9);
    EXPECT_NEAR(startButton->getScale(), scale, 0.01f);

    tapNode(startButton);
    EXPECT_TRUE(logged("HomeLayer>>>>>>>>>>>>>>>>>> click"));
    auto scenes = sceneEvents();
    // One event, for the board; the home scene's own start is not in the list.
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "NoticeLayer");
    EXPECT_EQ(scenes[0]["transition"], "page_turn_forward");
    EXPECT_TRUE(host->callsOf("info").empty()) << "no ad code on the way to the board";
}

TEST_F(HomeLayerTest, ATapDraggedOffTheStartButtonDoesNothing) {
    start(HomeLayer::createScene(0));
    engine::Vec2 centre = centreOf(button(HomeLayer::kStartTag));
    // The finger goes down on the button's centre and lifts 250 units above it, outside the
    // button, so the press does not count as a tap.
    press(centre, centre + engine::Vec2{0, 250});
    EXPECT_TRUE(sceneEvents().empty());
    EXPECT_FALSE(logged("HomeLayer>>>>>>>>>>>>>>>>>> click"));
}

TEST_F(HomeLayerTest, ExitButtonAndBackKeyAskTheHostToExit) {
    start(HomeLayer::createScene(0));
    engine::Button* exit = button(103);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->textureName(), "comm/exit.ruvex");
    EXPECT_EQ(exit->getPosition(), (engine::Vec2{35, 35}));
    EXPECT_FLOAT_EQ(exit->getScale(), 0.4f);

    tapNode(exit);
    releaseKey(EventKeyboard::KeyCode::KEY_BACK);
    releaseKey(EventKeyboard::KeyCode::KEY_SPACE);
    // One call comes from the exit button and one from the back key; the space key must add none.
    EXPECT_EQ(host->callsOf("backButtonClicked").size(), 2u);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding()) << "the host decides";
    EXPECT_TRUE(sceneEvents().empty());
}

TEST_F(HomeLayerTest, WithoutTheHostsBackHandlerTheGameEnds) {
    // A host without this method cannot decide on the exit, so the game has to end the director on
    // its own.
    host->setMissing("backButtonClicked");
    start(HomeLayer::createScene(0));
    releaseKey(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
}

// The scene is built but not run, so the host calls checked here all come from building it.
TEST_F(HomeLayerTest, MoreAppsButtonIsAddedBeforeThePrivacyButtons) {
    engine::Scene* scene = HomeLayer::createScene(0);
    const auto& children = scene->getChildren();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_STREQ(children[0]->typeName(), "HomeLayer");
    EXPECT_STREQ(children[1]->typeName(), "UIDtBtn");
    EXPECT_STREQ(children[2]->typeName(), "UIPrivcy");
    EXPECT_STREQ(children[3]->typeName(), "GrownupCorner");
    // The host was asked in that order: the privacy buttons rely on the package type.
    std::vector<std::string> asked;
    for (const auto& call : host->calls()) asked.push_back(call.method);
    // Compares the whole list, so a swapped order fails and so does an extra host call. The
    // package type has to be known before the agreement button picks its picture by it.
    EXPECT_EQ(asked, (std::vector<std::string>{"getOpenday", "getPkgType", "IsShowCommAgent"}));
}

}  // namespace
