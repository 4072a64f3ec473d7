#pragma once

#include <filesystem>
#include <string>

#include "testsupport/TempDir.h"

namespace engine::testing {

// A temporary folder of sound files written by the test itself.
class TestSounds {
public:
    // A silent 16-bit mono PCM WAV of exactly `seconds` at 22050 Hz.
    std::string wav(const std::string& name, double seconds);
    // `frames` silent MPEG-1 Layer III frames, mono, 128 kbit/s at 44100 Hz: 1152 samples each.
    std::string mp3(const std::string& name, int frames);
    // A quiet mono Ogg Vorbis tone of exactly `seconds` at `rate` Hz, encoded by sox as the
    // asset compiler encodes the game's sounds; empty when sox cannot make it.
    std::string ogg(const std::string& name, double seconds, int rate = 16000);
    // A file that is no sound at all.
    std::string garbage(const std::string& name);
    std::string missing(const std::string& name) const { return (dir_ / name).string(); }

private:
    testsupport::TempDir temp_{"lumafield-sounds"};
    std::filesystem::path dir_ = temp_.path();
};

}  // namespace engine::testing
