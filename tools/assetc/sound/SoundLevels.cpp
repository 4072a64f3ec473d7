#include "tools/assetc/sound/SoundLevels.h"

#include "tools/assetc/sound/SoundTools.h"

#include <cmath>
#include <cstdio>

namespace assetc::sound {

namespace {

// The limiter's threshold in samples, under the true-peak ceiling by what the peaks between
// samples add, with a soft knee.
constexpr double kLimiterDb = kBuildPeakDbtp - 1.5;
constexpr const char* kLimiterKnee = "2:";
constexpr int kLimiterPasses = 3;

std::string decibels(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

const char* kindName(SoundKind kind) {
    switch (kind) {
        case SoundKind::Speech:
            return "speech";
        case SoundKind::Effect:
            return "effect";
        case SoundKind::Music:
            return "music";
    }
    return "";
}

bool parseKind(const std::string& name, SoundKind& kind) {
    for (SoundKind k : {SoundKind::Speech, SoundKind::Effect, SoundKind::Music}) {
        if (name == kindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

double targetLufs(SoundKind kind) {
    switch (kind) {
        case SoundKind::Speech:
            return kSpeechLufs;
        case SoundKind::Effect:
            return kEffectLufs;
        case SoundKind::Music:
            return kMusicLufs;
    }
    return kSpeechLufs;
}

bool normaliseLoudness(const std::filesystem::path& in, const std::filesystem::path& out,
                       SoundKind kind, double offsetDb, const std::string& soundName,
                       Loudness& result, std::string& error) {
    Loudness before;
    if (!measureFileLoudness(in, soundName, before, error)) return false;
    double target = targetLufs(kind) + offsetDb;
    double gain = target - before.lufs;
    double peak = before.truePeakDb + gain;
    if (peak <= kBuildPeakDbtp || kind != SoundKind::Speech) {
        // An effect or a tune may sit lower than its level; its attack stays as made.
        if (peak > kBuildPeakDbtp) gain -= peak - kBuildPeakDbtp;
        return runTool({"sox", in.string(), "-b", "16", out.string(), "gain", decibels(gain)},
                       soundName, error) &&
               measureFileLoudness(out, soundName, result, error);
    }
    // A line must reach its level: the few syllables that would peak over the ceiling are held
    // under it by an instant limiter (2 ms look-ahead) before the gain, which leaves the rest
    // untouched and never takes a sample past full scale. What the limiter takes off the level
    // is given back on the next pass.
    for (int pass = 0; pass < kLimiterPasses; ++pass) {
        std::string threshold = decibels(kLimiterDb - gain);
        if (!runTool({"sox", in.string(), "-b", "16", out.string(), "compand", "0,0.05",
                      kLimiterKnee + threshold + "," + threshold + ",0," + threshold, "0", "-90",
                      "0.002", "gain", decibels(gain)},
                     soundName, error) ||
            !measureFileLoudness(out, soundName, result, error))
            return false;
        if (std::fabs(target - result.lufs) <= 0.1) break;
        gain += target - result.lufs;
    }
    if (result.truePeakDb > kBuildPeakDbtp) {
        error = soundName + ": at " + decibels(target) + " LUFS the line still peaks at " +
                decibels(result.truePeakDb) + " dBTP (the ceiling is " + decibels(kBuildPeakDbtp) +
                ")";
        return false;
    }
    return true;
}

}  // namespace assetc::sound
