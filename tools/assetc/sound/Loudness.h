#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetc::sound {

// How loud a sound is to a listener: integrated loudness after ITU-R BS.1770 (K-weighting,
// 400 ms blocks, the absolute gate at -70 LUFS and the relative gate 10 LU under), and the
// true peak (the 4x oversampled peak a converter would make). The game's sounds are mono and
// play on both speakers, so they are measured as dual mono: a 1 kHz sine peaking at -20 dBFS
// reads -20 LUFS, as the same sine on both channels of a stereo file would.
struct Loudness {
    double lufs = 0;
    double truePeakDb = 0;  // dBTP
    double seconds = 0;
};

// The rate every sound is measured at; files are converted to it on reading.
constexpr int kMeasureRate = 48000;

// `samples` are mono floats (1.0 = full scale) at `rate`. A sound shorter than one 400 ms
// block is measured as repeated to fill a block, which gives its own mean loudness. False if
// nothing rises over the absolute gate (a silent sound).
bool measureLoudness(const std::vector<float>& samples, int rate, Loudness& loudness);

// Reads any sound sox can decode (WAV, MP3, Ogg Vorbis under any ending) as mono at
// kMeasureRate.
bool readMonoSamples(const std::filesystem::path& file, const std::string& soundName,
                     std::vector<float>& samples, std::string& error);

bool measureFileLoudness(const std::filesystem::path& file, const std::string& soundName,
                         Loudness& loudness, std::string& error);

}  // namespace assetc::sound
