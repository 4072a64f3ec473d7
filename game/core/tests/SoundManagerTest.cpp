// The two flags' reach, seen through the audio trace of the simulated audio engine.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimAudio.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "testsupport/FreshInstall.h"
#include "testsupport/TraceCapture.h"

namespace {

// Checks which SoundManager calls the music and sound flags of GameData hold back and which pass
// on to the engine. The tests switch a flag, make the calls and compare the operations in the
// audio trace, in order. A call that was held back shows only by its absence. Set-up loads the
// assets, then makes a fresh install with both flags on and a new simulated engine, and clears the
// trace last, so a test's own first event has index 0.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script tells spoken lines from tunes.
        ASSERT_TRUE(testsupport::useCompiledAssets());
        testsupport::freshInstall();
        engine::AudioEngine::setInstance(std::make_unique<engine::SimAudio>());
        data = GameData::sharedGameData();
        trace.clear();
    }
    void TearDown() override { GameData::purge(); }

    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const auto& e : trace.of("audio")) out.push_back(e["op"]);
        return out;
    }

    SoundManager* sound = SoundManager::sharedSoundManager();
    GameData* data = nullptr;
    testsupport::TraceCapture trace;
};

TEST_F(SoundManagerTest, MusicFlagGatesOnlyTheHomeStartAndTheResume) {
    data->setBackGroundMusic(false);
    sound->playBackgroundMusic_home("snd/home.mp3");
    sound->resumeBackgroundMusic();
    EXPECT_TRUE(ops().empty());

    // Speech and narration share the channel and ignore the flag.
    sound->playBackgroundMusic("snd/gz/talk1.mp3", false);
    sound->pauseBackgroundMusic();
    sound->resumeBackgroundMusic();
    sound->stopBackgroundMusic();
    // The resume is missing because the music flag is off, while pause and stop go through
    // regardless.
    EXPECT_EQ(ops(), (std::vector<std::string>{"bg_play", "bg_pause", "bg_stop"}));
    auto play = trace.of("audio")[0];
    EXPECT_EQ(play["file"], "snd/gz/talk1.mp3");
    EXPECT_EQ(play["loop"], false);
}

TEST_F(SoundManagerTest, WithMusicOnTheHomeStartLoopsAndResumeResumes) {
    sound->setBackgroundMusicVolume(0.22f);
    sound->playBackgroundMusic_home("snd/home.mp3");
    sound->pauseBackgroundMusic();
    sound->resumeBackgroundMusic();
    // The same calls as with music off, but now the home start and the resume both reach the
    // engine.
    EXPECT_EQ(ops(), (std::vector<std::string>{"bg_volume", "bg_play", "bg_pause", "bg_resume"}));
    auto events = trace.of("audio");
    EXPECT_NEAR(events[0]["volume"].get<double>(), 0.22, 1e-6);
    EXPECT_EQ(events[1]["file"], "snd/home.mp3");
    EXPECT_EQ(events[1]["loop"], true);
}

TEST_F(SoundManagerTest, SoundFlagGatesEveryEffectButNotSpeech) {
    sound->playEffectSound("comm/click.mp3");
    data->setSound(false);
    sound->playEffectSound("comm/stars.mp3");
    sound->playBackgroundMusic("snd/gz/line.mp3");
    sound->stopAllEffectSound();
    auto events = trace.of("audio");
    // The muted stars.mp3 leaves no event, yet stopping all effects still works with sound off.
    // The check is an ASSERT because the lines below index into the list.
    ASSERT_EQ(ops(), (std::vector<std::string>{"fx_play", "bg_play", "fx_stop_all"}));
    EXPECT_EQ(events[0]["file"], "comm/click.mp3");
    // Without a loop argument, playBackgroundMusic() loops.
    EXPECT_EQ(events[1]["loop"], true);
}

TEST_F(SoundManagerTest, VolumeFormSetsTheVolumeBeforePlaying) {
    // With music off, the play below also shows that this form ignores the flag.
    data->setBackGroundMusic(false);
    sound->playBackgroundMusic("snd/notice.mp3", true, 0.9f);
    EXPECT_EQ(ops(), (std::vector<std::string>{"bg_volume", "bg_play"}));
}

TEST_F(SoundManagerTest, LongEffectNamesReachTheEngineWhole) {
    // 4 + 120 + 4 makes 128 characters, so a shorter fixed buffer on the way would cut the name.
    std::string name = "snd/" + std::string(120, 'a') + ".mp3";
    sound->playEffectSound(name);
    ASSERT_EQ(trace.of("audio").size(), 1u);
    EXPECT_EQ(trace.of("audio")[0]["file"], name);
}

}  // namespace
