// The grown-up's volumes and the spoken lines' start and end, seen through the trace of the
// simulated audio engine on the virtual clock, with the real settings file.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundDuration.h"
#include "engine/platform/Settings.h"
#include "game/core/GameData.h"
#include "game/core/GrownupSettings.h"
#include "game/core/SoundManager.h"
#include "game/core/SpokenScript.h"
#include "testsupport/GameSceneTest.h"
#include "testsupport/StageTest.h"

namespace {

using Volume = GrownupSettings::Volume;

// Sets the grown-up's volumes, plays sounds through the shared SoundManager and reads from the
// audio trace what reached the engine. The volume depends on the kind of sound, not on the
// channel: a spoken line follows Voice whether it plays as background music or as an effect. The
// same notion of a line drives the line listener, which is told of its start and its end. Time
// moves only as a test advances it, so the ends of lines can be checked to a tenth of a second. A
// last test feeds SpokenScript, the table of spoken lines, damaged text.
class GrownupVolumeTest : public gametest::StageTest {
protected:
    void TearDown() override {
        // The listener refers to a test's local variables, and the SoundManager outlives the test,
        // so it must be taken off before anything later can call it.
        sound->setLineListener(nullptr);
        gametest::StageTest::TearDown();
    }
    // The volume of the last play of `file`.
    double playedAt(const std::string& file) {
        // No play at all gives -1, which cannot be mistaken for a play at volume 0.
        double volume = -1;
        for (const auto& e : events("audio"))
            if ((e["op"] == "bg_play" || e["op"] == "fx_play") && e["file"] == file)
                volume = e["volume"].get<double>();
        return volume;
    }

    SoundManager* sound = SoundManager::sharedSoundManager();
};

TEST_F(GrownupVolumeTest, EachSoundPlaysAtItsScenesVolumeTimesItsKindsVolume) {
    struct Case {
        int voice, music, effects;
        double line, tune, effect, spokenEffect;
    };
    // With Voice at 30 the narration plays at 0.5 x 0.30 = 0.15 and the spoken effect at 1.0 x
    // 0.30 = 0.3, while the click stays at 1.0. With Music at 50 the tune plays at 0.5 x 0.50 =
    // 0.25.
    for (Case c : {Case{100, 100, 100, 0.5, 0.5, 1.0, 1.0}, Case{30, 100, 100, 0.15, 0.5, 1.0, 0.3},
                   Case{100, 0, 60, 0.5, 0.0, 0.6, 1.0}, Case{0, 50, 0, 0.0, 0.25, 0.0, 0.0}}) {
        SCOPED_TRACE(std::to_string(c.voice) + " " + std::to_string(c.music) + " " +
                     std::to_string(c.effects));
        GrownupSettings::setVolume(Volume::Voice, c.voice);
        GrownupSettings::setVolume(Volume::Music, c.music);
        GrownupSettings::setVolume(Volume::Effects, c.effects);
        // Without this a sound that failed to play would be judged by the case before.
        clearEvents();
        // This scene volume counts for the background channel only; effects start from 1.0.
        sound->setBackgroundMusicVolume(0.5f);
        sound->playBackgroundMusic("snd/tips/t0.mp3", false);  // narration: a spoken line
        sound->playBackgroundMusic("snd/home.mp3", true);
        sound->playEffectSound("snd/right.mp3");
        sound->playEffectSound("snd/gz/diditalk.wav");  // a line played as an effect
        EXPECT_NEAR(playedAt("snd/tips/t0.mp3"), c.line, 1e-3);
        EXPECT_NEAR(playedAt("snd/home.mp3"), c.tune, 1e-3);
        EXPECT_NEAR(playedAt("snd/right.mp3"), c.effect, 1e-3);
        EXPECT_NEAR(playedAt("snd/gz/diditalk.wav"), c.spokenEffect, 1e-3);
    }
}

TEST_F(GrownupVolumeTest, AChangedVolumeCountsAtOnceForTheStreamPlaying) {
    sound->setBackgroundMusicVolume(0.8f);
    sound->playBackgroundMusic("snd/home.mp3", true);
    GrownupSettings::setVolume(Volume::Music, 40);
    sound->applyVolumes();
    // The scene's 0.8 times 40 percent is 0.32, reached without starting the tune again.
    EXPECT_NEAR(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.32, 1e-4);
    GrownupSettings::setVolume(Volume::Voice, 10);  // not the kind playing
    sound->applyVolumes();
    // Had the voice volume been applied to the tune, this would be 0.8 x 0.10 = 0.08.
    EXPECT_NEAR(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.32, 1e-4);
}

TEST_F(GrownupVolumeTest, TheMusicButtonStillSilencesTheTuneWhateverItsVolume) {
    GameData::sharedGameData()->setBackGroundMusic(false);
    GrownupSettings::setVolume(Volume::Music, 100);
    clearEvents();
    sound->playBackgroundMusic_home("snd/home.mp3");
    // The flag stops the home tune from being played at all, rather than playing it at volume 0.
    EXPECT_EQ(playedAt("snd/home.mp3"), -1);
}

TEST_F(GrownupVolumeTest, StoredVolumesAreSteppedAndKeptInRange) {
    struct Case {
        int set, stored;
    };
    // Values go to the nearest ten, with a half going up: 44 gives 40 and 45 gives 50. Beyond
    // either end they stop at 0 or 100.
    for (Case c :
         {Case{0, 0}, Case{44, 40}, Case{45, 50}, Case{100, 100}, Case{130, 100}, Case{-20, 0}}) {
        GrownupSettings::setVolume(Volume::Effects, c.set);
        EXPECT_EQ(storedSettings()["effects_volume"], c.stored) << c.set;
    }
    // Written by hand or by another build: out of range or of another kind.
    engine::Settings::instance().setIntegerForKey("voice_volume", 250);
    // Reading limits the value as well, since the store can hold numbers that never went through
    // setVolume().
    EXPECT_EQ(GrownupSettings::volume(Volume::Voice), 100);
    engine::Settings::instance().setIntegerForKey("voice_volume", -5);
    EXPECT_EQ(GrownupSettings::volume(Volume::Voice), 0);
    engine::Settings::instance().setStringForKey("voice_volume", "loud");
    // Text in place of a number counts as no setting and gives the default 100, not silence.
    EXPECT_EQ(GrownupSettings::volume(Volume::Voice), 100);
}

TEST_F(GrownupVolumeTest, AFreshInstallHasTheDefaultsAndKeepsTheOlderKeys) {
    EXPECT_EQ(GrownupSettings::volume(Volume::Voice), 100);
    EXPECT_EQ(GrownupSettings::volume(Volume::Music), 100);
    EXPECT_EQ(GrownupSettings::volume(Volume::Effects), 100);
    EXPECT_FALSE(GrownupSettings::captions());
    EXPECT_EQ(GrownupSettings::language(), "");
    EXPECT_FALSE(GrownupSettings::skipIntro());
    EXPECT_TRUE(GrownupSettings::moreApps());
    EXPECT_FALSE(GrownupSettings::fullscreen());
    // This key belongs to GameData. Saving captions and language afterwards must leave it in the
    // file, as both share one store.
    GameData::sharedGameData()->setGzTaskIdx(7);
    GrownupSettings::setCaptions(true);
    GrownupSettings::setLanguage("en");
    nlohmann::json stored = storedSettings();
    EXPECT_EQ(stored["captions"], true);
    EXPECT_EQ(stored["language"], "en");
    EXPECT_EQ(stored["gz_task_idx"], 7);
    EXPECT_EQ(stored["backGroundMusic"], true);
}

TEST_F(GrownupVolumeTest, ALineEndsWithItsSoundWithTheNextStreamOrWhenStopped) {
    sound->stopAllEffectSound();  // no line of an earlier test sounds on
    sound->stopBackgroundMusic();
    std::vector<std::string> told;
    // Set after the two stops above, so the end of a line left from earlier is not recorded.
    sound->setLineListener([&](const std::string& file, bool started) {
        told.push_back((started ? "+" : "-") + file);
    });
    const std::string line = "snd/tips/t0.mp3";
    double seconds = engine::SoundDuration::instance().secondsOf(line);
    ASSERT_GT(seconds, 1);
    sound->playBackgroundMusic(line, false);
    EXPECT_EQ(sound->currentLine(), line);
    // A tenth of a second before the end only the start has been told. The next 0.2 seconds pass
    // the end by a tenth, and the line is reported over.
    advance(seconds - 0.1);
    EXPECT_EQ(told, std::vector<std::string>{"+" + line});
    advance(0.2);
    EXPECT_EQ(told, (std::vector<std::string>{"+" + line, "-" + line}));
    EXPECT_EQ(sound->currentLine(), "");

    told.clear();
    sound->playBackgroundMusic(line, false);
    // The tune takes over the channel, so the line before it ends here, and the tune itself adds
    // no entry.
    sound->playBackgroundMusic("snd/home.mp3", true);  // a tune is no line
    sound->playEffectSound("snd/gz/diditalk.wav");
    sound->stopBackgroundMusic();  // the line is on the effects: it goes on
    sound->stopAllEffectSound();
    EXPECT_EQ(told, (std::vector<std::string>{"+" + line, "-" + line, "+snd/gz/diditalk.wav",
                                              "-snd/gz/diditalk.wav"}));
    // Longer than the first line, so a timer left from it would have fired by now and added a
    // fifth entry.
    advance(seconds + 1);
    EXPECT_EQ(told.size(), 4u);  // the timers of ended lines are gone
}

TEST(SpokenScriptTest, ReadsEveryLanguageColumnAndToleratesDamage) {
    // Languages start at the third column, and their codes come from the header. Its line end is
    // \r\n, and the \r must not stick to "de". The rows below lack a column, a file name or
    // everything but the name.
    SpokenScript script(
        "file\tspeaker\ten\tde\r\n"
        "a.mp3\thero\tHello\tHallo\n"
        "b.mp3\thero\tOnly English\n"
        "\tnobody\tno file\tkeine Datei\n"
        "short\n");
    EXPECT_EQ(script.languages(), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(script.text("a.mp3", "de"), "Hallo");
    EXPECT_EQ(script.text("b.mp3", "en"), "Only English");
    // A missing translation gives an empty string, not the English words; falling back is left to
    // the caller.
    EXPECT_EQ(script.text("b.mp3", "de"), "");
    EXPECT_EQ(script.text("a.mp3", "fr"), "");
    EXPECT_FALSE(script.isSpoken("short"));
    EXPECT_FALSE(script.isSpoken(""));
    SpokenScript empty("");
    // Even with no header at all, English is still listed.
    EXPECT_EQ(empty.languages(), std::vector<std::string>{"en"});
    EXPECT_FALSE(empty.isSpoken("a.mp3"));
}

}  // namespace
