#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include "TestSounds.h"
#include "engine/audio/SoundDuration.h"
#include "engine/base/Log.h"

namespace engine::testing {
namespace {

class SoundDurationTest : public ::testing::Test {
protected:
    void SetUp() override { SoundDuration::instance().clear(); }
    void TearDown() override { SoundDuration::instance().clear(); }

    // An Ogg stream cut off inside its first page: its headers are not all there.
    std::string cutOgg(const std::string& name) {
        std::string whole = sounds_.ogg("whole-" + name, 1.0);
        std::ifstream in(whole, std::ios::binary);
        std::string head(40, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::string cut = sounds_.missing(name);
        std::ofstream(cut, std::ios::binary) << head;
        return cut;
    }

    TestSounds sounds_;
};

TEST_F(SoundDurationTest, LengthsComeFromTheFilesWithoutAnAudioDevice) {
    const struct {
        std::string file;
        double seconds;
    } cases[] = {
        {sounds_.wav("line.wav", 2.25), 2.25},
        {sounds_.wav("tick.wav", 0.05), 0.05},
        {sounds_.mp3("music.mp3", 115), 115 * 1152 / 44100.0},
        // The name says MP3, the content is a WAV: the content decides, as for the mixer.
        {sounds_.wav("voice.mp3", 1.5), 1.5},
        // The game's own sounds: Ogg Vorbis under the names the game knows them by, counted
        // to the sample.
        {sounds_.ogg("line.ogg", 2.25), 2.25},
        {sounds_.ogg("spoken.wav", 3.0), 3.0},
        {sounds_.ogg("tune.mp3", 4.5, 44100), 4.5},
        {sounds_.ogg("blip.wav", 0.02, 22050), 0.02},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_FALSE(c.file.empty()) << "sox made no test sound";
        EXPECT_NEAR(SoundDuration::instance().secondsOf(c.file), c.seconds, 1e-4);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // no device, mixer or dummy
}

TEST_F(SoundDurationTest, MissingAndUndecodableFilesLastNothingAndAreLoggedOnce) {
    LogCapture logs;
    const std::string files[] = {sounds_.missing("gone.mp3"), sounds_.garbage("words.mp3"),
                                 sounds_.garbage("words.wav"), cutOgg("cut.wav")};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(SoundDuration::instance().secondsOf(file), 0.0);
        int mentions = 0;
        for (const auto& line : logs.lines()) mentions += line.find(file) != std::string::npos;
        EXPECT_EQ(mentions, 1);
    }
}

}  // namespace
}  // namespace engine::testing
