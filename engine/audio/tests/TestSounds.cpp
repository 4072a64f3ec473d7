/*
 * Makes the sound files the audio tests play and measure, each in the fixture's temporary folder
 * and each returned as a path. WAV and MP3 files are put together byte by byte, so their length
 * follows from the counts written; Ogg files come from the sox program, and garbage is plain text.
 */
#include "TestSounds.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

namespace {
// Lowest byte first, as RIFF demands, whatever the byte order of the machine.
void put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}
}  // namespace

std::string TestSounds::wav(const std::string& name, double seconds) {
    const uint32_t rate = 22050;
    // Adding 0.5 before the cut rounds to the nearest whole sample: 2.25 s gives 49612.5, hence
    // 49613 samples and 99226 data bytes.
    const auto samples = static_cast<uint32_t>(seconds * rate + 0.5);
    const uint32_t dataBytes = samples * 2;
    auto path = dir_ / name;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    return path.string();
}

std::string TestSounds::mp3(const std::string& name, int frames) {
    // Sync, MPEG-1, Layer III, no CRC; 128 kbit/s, 44100 Hz, no padding; mono. Zero side
    // information and main data decode as silence.
    const char header[4] = {char(0xff), char(0xfb), char(0x90), char(0xc0)};
    // Integer division drops the fraction, 417.96 to 417, which is the size of a frame whose
    // header says it has no padding.
    const size_t frameBytes = 144 * 128000 / 44100;
    std::vector<char> frame(frameBytes, 0);
    std::copy(header, header + 4, frame.begin());
    auto path = dir_ / name;
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < frames; ++i)
        out.write(frame.data(), static_cast<std::streamsize>(frameBytes));
    return path.string();
}

std::string TestSounds::ogg(const std::string& name, double seconds, int rate) {
    auto path = dir_ / name;
    // The type is named: the file's ending may be any the game knows the sound by.
    std::string command = "sox -R -n -r " + std::to_string(rate) + " -c 1 -t ogg '" +
                          path.string() + "' synth " + std::to_string(seconds) +
                          " sine 440 gain -20 2>/dev/null";
    // The shell line hides sox's messages, so the empty string is the only sign of failure;
    // callers must check it.
    return std::system(command.c_str()) == 0 ? path.string() : std::string();
}

std::string TestSounds::garbage(const std::string& name) {
    auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << "this is not a sound file at all, just words";
    return path.string();
}

}  // namespace engine::testing
