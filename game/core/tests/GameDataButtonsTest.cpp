// The home button and the music button's refresh, on a headless screen.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "testsupport/FreshInstall.h"
#include "testsupport/HeadlessScreen.h"
#include "testsupport/TraceCapture.h"

namespace {

// Runs against a simulated audio engine and a headless screen, so button textures and audio
// operations can be checked without devices. The director is reset on both sides of a test to keep
// scene state from leaking into the next one.
class GameDataButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::freshInstall();
        engine::Director::getInstance()->reset();
        testsupport::useHeadlessScreen(1136, 540);
        engine::AudioEngine::setInstance(std::make_unique<engine::SimAudio>());
        data = GameData::sharedGameData();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        GameData::purge();
    }

    GameData* data = nullptr;
};

// The screen is 540 high, so y = 500 is 40 below the top edge, matching the 40 from the left. Tag
// 1234 is how the button can be found again in its layer.
TEST_F(GameDataButtonsTest, ShowHomePutsTheButtonInTheTopLeftCorner) {
    engine::Layer* layer = engine::Layer::create();
    engine::Button* home = GameData::showHome(layer);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getParent(), layer);
    EXPECT_EQ(layer->getChildByTag(1234), home);
    EXPECT_EQ(home->getLocalZOrder(), 110);
    EXPECT_FLOAT_EQ(home->getScale(), 0.7f);
    EXPECT_EQ(home->getPosition(), (engine::Vec2{40, 500}));
    EXPECT_EQ(home->textureName(), "comm/btn_home.png");
}

// Two flips in a row: the first goes from on to off and stops the music, the second goes back on
// and starts the given file looped. Each one is checked in memory, in the settings file, on the
// button and in the trace.
TEST_F(GameDataButtonsTest, RefreshWithFlipTurnsMusicOffStoresItAndStops) {
    engine::Button* button = engine::Button::create("comm/musicOn.ruvex");
    testsupport::TraceCapture trace;
    data->refreshMusicSts(true, button, "snd/home.mp3");
    EXPECT_FALSE(data->getBackGroundMusic());
    EXPECT_EQ(testsupport::storedSettings()["backGroundMusic"], false);
    EXPECT_EQ(button->textureName(), "comm/musicOff.ruvex");
    // Exactly one audio event: switching off must stop the channel and do nothing else.
    ASSERT_EQ(trace.of("audio").size(), 1u);
    EXPECT_EQ(trace.of("audio")[0]["op"], "bg_stop");

    // Cleared so that the next count covers the second flip alone.
    trace.clear();
    data->refreshMusicSts(true, button, "snd/home.mp3");
    EXPECT_TRUE(data->getBackGroundMusic());
    EXPECT_EQ(testsupport::storedSettings()["backGroundMusic"], true);
    EXPECT_EQ(button->textureName(), "comm/musicOn.ruvex");
    auto audio = trace.of("audio");
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0]["op"], "bg_play");
    EXPECT_EQ(audio[0]["file"], "snd/home.mp3");
    EXPECT_EQ(audio[0]["loop"], true);
}

// The setter changes only the member, so memory says off while the file still holds the true
// written by the fresh install. Without a flip the button follows memory, and no settings event
// may appear.
TEST_F(GameDataButtonsTest, RefreshWithoutFlipOnlyShowsTheFlag) {
    engine::Button* button = engine::Button::create("comm/musicOn.ruvex");
    data->setBackGroundMusic(false);
    testsupport::TraceCapture trace;
    data->refreshMusicSts(false, button, "snd/notice.mp3");
    EXPECT_FALSE(data->getBackGroundMusic());
    EXPECT_EQ(testsupport::storedSettings()["backGroundMusic"], true);  // nothing saved
    EXPECT_EQ(button->textureName(), "comm/musicOff.ruvex");
    EXPECT_TRUE(trace.of("settings").empty());
}

}  // namespace
