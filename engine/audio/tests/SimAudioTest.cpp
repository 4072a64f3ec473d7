/*
 * Checks SimAudio against game time alone: the timing tests write small sound files through
 * TestSounds, start, pause or stop playback, and move the virtual clock frame by frame to see when
 * the music falls silent. No test waits for real time, so the expected frame counts hold however
 * slow the machine is. The last two tests leave timing aside and look at what is reported: one log
 * line for each unplayable file, and the trace events the calls produce.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSounds.h"
#include "engine/audio/SimAudio.h"
#include "engine/audio/SoundDuration.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "testsupport/TraceCapture.h"

namespace engine::testing {
namespace {

class SimAudioTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::instance().useVirtual(1700000000); }

    // Game time moves only with frames, as in a headless run.
    void frames(int n) {
        for (int i = 0; i < n; ++i) Clock::instance().tick(1.0 / 60.0);
    }

    // Declared before audio_, so the sound folder is built first and destroyed last: it outlives
    // the player that was given its paths.
    TestSounds sounds_;
    SimAudio audio_;
};

TEST_F(SimAudioTest, BackgroundPlaysForTheFilesRealDuration) {
    struct Case {
        double seconds;
        int lastPlayingFrame;  // playing after this many frames, silent after one more
    };
    // At 60 frames a second the sound ends on frame seconds * 60: 1.0 s is 60 frames, so it still
    // plays after 59, and 2.25 s is 135, so after 134. The 0.01 s sound is shorter than one frame:
    // it plays only until the first tick.
    const Case cases[] = {{1.0, 59}, {0.5, 29}, {2.25, 134}, {0.01, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The length is part of the name, as in line0.500000.wav, so no case overwrites another's
        // file.
        std::string file = sounds_.wav("line" + std::to_string(c.seconds) + ".wav", c.seconds);
        audio_.playBackgroundMusic(file, false);
        EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
        frames(c.lastPlayingFrame);
        EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
        frames(1);
        EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    }
}

TEST_F(SimAudioTest, LoopingNeverEndsAndStopEndsAnything) {
    std::string file = sounds_.wav("tune.wav", 0.5);
    audio_.playBackgroundMusic(file, true);
    // 600 frames are 10 s, twenty times the length of the file, so a sound that ended after any
    // early repeat would be caught.
    frames(600);
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
    audio_.stopBackgroundMusic();
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    frames(10);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
}

TEST_F(SimAudioTest, PausedTimeDoesNotCount) {
    std::string file = sounds_.wav("speech.wav", 1.0);
    audio_.playBackgroundMusic(file, false);
    frames(30);
    audio_.pauseBackgroundMusic();
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    // Five seconds pass while paused, far more than the sound has left. Only 30 frames before the
    // pause and 30 after it may count, which makes the 60 frames of a 1 s sound: still playing at
    // 29 more, silent at 30.
    frames(300);
    audio_.resumeBackgroundMusic();
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
    frames(29);
    EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
    frames(1);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());

    // Resuming what was stopped, or what was never paused, starts nothing.
    audio_.resumeBackgroundMusic();
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    audio_.playBackgroundMusic(file, false);
    audio_.stopBackgroundMusic();
    audio_.resumeBackgroundMusic();
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
}

TEST_F(SimAudioTest, NewStreamReplacesTheOldOne) {
    std::string longOne = sounds_.wav("long.wav", 5.0);
    std::string shortOne = sounds_.wav("short.wav", 0.25);
    audio_.playBackgroundMusic(longOne, true);
    frames(60);
    // The first stream loops and would never end by itself. Silence after 15 frames, the 0.25 s of
    // the second, shows that neither the old loop nor its start time survived the change.
    audio_.playBackgroundMusic(shortOne, false);
    frames(15);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
}

TEST_F(SimAudioTest, UnplayableFilesLastNothingAndAreLoggedOnce) {
    LogCapture logs;
    std::string missing = sounds_.missing("nowhere.mp3");
    std::string broken = sounds_.garbage("broken.mp3");
    for (const auto& file : {missing, broken}) {
        SCOPED_TRACE(file);
        for (int i = 0; i < 3; ++i) {
            // The middle try asks for looping: a sound without length must not count as playing
            // forever. All three tries together may leave only one log line.
            audio_.playBackgroundMusic(file, i == 1);
            EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
        }
        int mentions = 0;
        for (const auto& line : logs.lines()) mentions += line.find(file) != std::string::npos;
        EXPECT_EQ(mentions, 1);
    }
    EXPECT_EQ(SoundDuration::instance().secondsOf(missing), 0.0);
}

TEST_F(SimAudioTest, EveryOperationIsTraced) {
    testsupport::TraceCapture trace;
    std::string file = sounds_.wav("home.wav", 1.0);

    audio_.setBackgroundMusicVolume(0.22f);
    audio_.playBackgroundMusic(file, true);
    audio_.pauseBackgroundMusic();
    audio_.resumeBackgroundMusic();
    audio_.stopBackgroundMusic();
    // The fixture wrote neither of these effect files, yet both calls must be traced and return
    // different handles, the first of them not 0.
    unsigned a = audio_.playEffect("snd/click.mp3", false, 1.0f, 0.0f, 1.0f);
    unsigned b = audio_.playEffect("snd/star.mp3", false, 1.0f, 0.0f, 0.4f);
    audio_.stopAllEffects();
    audio_.setBackgroundMusicVolume(7.0f);
    const auto& events = trace.events();

    ASSERT_EQ(events.size(), 9u);
    // Takes its event by value, so the captured one stays whole. The time stamp must be present
    // but is removed, which lets the rest be compared exactly: an extra or missing field fails the
    // test.
    auto without = [](nlohmann::json e) {
        EXPECT_TRUE(e.contains("t"));
        e.erase("t");
        return e;
    };
    // 0.22f widened to double is not equal to 0.22, so this exact comparison passes only if the
    // traced volume is a rounded decimal. The same goes for 0.4 below.
    EXPECT_EQ(without(events[0]),
              (nlohmann::json{{"ev", "audio"}, {"op", "bg_volume"}, {"volume", 0.22}}));
    EXPECT_EQ(
        without(events[1]),
        (nlohmann::json{
            {"ev", "audio"}, {"op", "bg_play"}, {"file", file}, {"loop", true}, {"volume", 0.22}}));
    EXPECT_EQ(without(events[2]), (nlohmann::json{{"ev", "audio"}, {"op", "bg_pause"}}));
    EXPECT_EQ(without(events[3]), (nlohmann::json{{"ev", "audio"}, {"op", "bg_resume"}}));
    EXPECT_EQ(without(events[4]), (nlohmann::json{{"ev", "audio"}, {"op", "bg_stop"}}));
    EXPECT_EQ(without(events[5]),
              (nlohmann::json{
                  {"ev", "audio"}, {"op", "fx_play"}, {"file", "snd/click.mp3"}, {"volume", 1.0}}));
    EXPECT_EQ(without(events[6])["file"], "snd/star.mp3");
    EXPECT_EQ(without(events[6])["volume"], 0.4);  // an effect plays at its own gain
    EXPECT_EQ(without(events[7]), (nlohmann::json{{"ev", "audio"}, {"op", "fx_stop_all"}}));
    EXPECT_EQ(without(events[8])["volume"], 1.0);  // clamped
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(audio_.getBackgroundMusicVolume(), 1.0f);
}

}  // namespace
}  // namespace engine::testing
