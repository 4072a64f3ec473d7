#include <gtest/gtest.h>

#include <SDL.h>

#include "TestSounds.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/detail/MixerLibrary.h"
#include "engine/base/Clock.h"
#include "engine/base/Trace.h"

namespace engine::testing {
namespace {

// On SDL's dummy audio device, whatever the environment says; skipped where even that
// cannot open.
std::unique_ptr<MixerAudio> openOnDummyDevice() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    return MixerAudio::create();
}

// The tests below skip without a device; a library that does not load must not pass as one.
TEST(MixerAudioTest, SdlMixerLoadsWithEveryFunctionTheGameCalls) {
    EXPECT_NE(MixerLibrary::load(), nullptr);
}

TEST(MixerAudioTest, BackgroundChannelFollowsPlayPauseResumeStop) {
    auto audio = openOnDummyDevice();
    if (!audio) GTEST_SKIP() << "no audio device";
    TestSounds sounds;
    std::string file = sounds.wav("tune.wav", 2.0);
    int played = 0;
    int sink = addTraceSink([&played](const nlohmann::json& e) { played += e["op"] == "bg_play"; });

    audio->playBackgroundMusic(file, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Stopped without releasing: the same stream starts again.
    audio->playBackgroundMusic(file, false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    removeTraceSink(sink);
    EXPECT_EQ(played, 2);
}

TEST(MixerAudioTest, EffectsPlayAndStopAndBadFilesDoNot) {
    auto audio = openOnDummyDevice();
    if (!audio) GTEST_SKIP() << "no audio device";
    TestSounds sounds;
    std::string file = sounds.wav("click.wav", 0.5);

    unsigned id = audio->playEffect(file, false, 1.0f, -0.5f, 0.8f);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(audio->playEffect(sounds.missing("none.wav"), false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio->playEffect(sounds.garbage("bad.wav"), false, 1.0f, 0.0f, 1.0f), 0u);
    audio->stopAllEffects();
    audio->playBackgroundMusic(sounds.missing("none.mp3"), true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// The shipped sounds are Ogg Vorbis whatever their ending: the mixer goes by the content, for
// tunes on the background channel as for effects.
TEST(MixerAudioTest, OggVorbisPlaysUnderTheNamesTheGameKnows) {
    auto audio = openOnDummyDevice();
    if (!audio) GTEST_SKIP() << "no audio device";
    TestSounds sounds;
    for (const std::string name : {"tune.mp3", "tune.wav", "tune.ogg"}) {
        SCOPED_TRACE(name);
        std::string file = sounds.ogg(name, 1.0, 44100);
        ASSERT_FALSE(file.empty()) << "sox made no test sound";
        audio->playBackgroundMusic(file, true);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->stopBackgroundMusic(true);
        EXPECT_NE(audio->playEffect(file, false, 1.0f, 0.0f, 1.0f), 0u);
        audio->stopAllEffects();
    }
}

// Effects last asked for before a time go, unless they are sounding; asked for again, they
// load again.
TEST(MixerAudioTest, EffectsNotAskedForSinceATimeAndSilentAreLetGo) {
    auto audio = openOnDummyDevice();
    if (!audio) GTEST_SKIP() << "no audio device";
    TestSounds sounds;
    const std::string done = sounds.wav("done.wav", 0.5), looping = sounds.wav("loop.wav", 0.5),
                      later = sounds.wav("later.wav", 0.5);
    audio->playEffect(done, false, 1.0f, 0.0f, 1.0f);
    audio->stopAllEffects();
    audio->playEffect(looping, true, 1.0f, 0.0f, 1.0f);
    Clock::instance().tick(1.0);
    const double sceneAsked = Clock::instance().gameTime();
    audio->preloadEffect(later);
    ASSERT_EQ(audio->loadedEffects(), 3u);

    audio->releaseEffectsUnusedSince(sceneAsked);
    EXPECT_EQ(audio->loadedEffects(), 2u);  // the looping one still sounds
    audio->stopAllEffects();
    audio->releaseEffectsUnusedSince(sceneAsked);
    EXPECT_EQ(audio->loadedEffects(), 1u);  // the one asked for since stays
    EXPECT_NE(audio->playEffect(done, false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio->loadedEffects(), 2u);
    audio->stopAllEffects();
    Clock::instance().tick(1.0);
    audio->releaseEffectsUnusedSince(Clock::instance().gameTime());
    EXPECT_EQ(audio->loadedEffects(), 0u);
}

}  // namespace
}  // namespace engine::testing
