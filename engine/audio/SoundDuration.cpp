/*
 * Turns a sound's path into seconds. SoundDuration::secondsOf() answers from its cache; on a miss,
 * measure() resolves the path, formatOf() chooses the decoder, and a failure's reason travels back
 * through `why` into the log. Failures are cached as 0 as well, so a file that turns up later is
 * not noticed until clear() is called.
 */
#include "engine/audio/SoundDuration.h"

#include <cstring>
#include <fstream>
#include <optional>

#include <SDL.h>

#include "engine/audio/detail/SoundDecoders.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

enum class Format { Wav, Ogg, Mp3 };

// By the first bytes, as SDL_mixer tells them; anything else is taken for MP3.
Format formatOf(const std::string& full) {
    // Zeroed so that a short or unreadable file matches neither signature. It then goes to the MP3
    // decoder, which reports the failure.
    char head[12] = {};
    std::ifstream(full, std::ios::binary).read(head, sizeof head);
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
        return Format::Wav;
    if (std::memcmp(head, "OggS", 4) == 0) return Format::Ogg;
    return Format::Mp3;
}

// Decodes the whole file, as Mix_LoadWAV does, so compressed WAV forms count right too.
std::optional<double> wavSeconds(const std::string& full, std::string& why) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(full.c_str(), &spec, &samples, &bytes)) {
        why = SDL_GetError();
        return std::nullopt;
    }
    // Only the byte count matters, so the samples are freed at once, ahead of the return paths
    // below.
    SDL_FreeWAV(samples);
    // For 16-bit mono at 16000 Hz this is 16000 * 1 * 2 = 32000, so 80000 bytes last 2.5 s.
    const double bytesPerSecond =
        double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    // Guards the division below against a header that gives no rate or channels.
    if (bytesPerSecond <= 0) {
        why = "no sample rate";
        return std::nullopt;
    }
    return bytes / bytesPerSecond;
}

std::optional<double> secondsOf(const std::string& full, std::string& why) {
    switch (formatOf(full)) {
        case Format::Wav:
            return wavSeconds(full, why);
        case Format::Ogg:
            return detail::oggSeconds(full, why);
        case Format::Mp3:
            return detail::mp3Seconds(full, why);
    }
    return std::nullopt;
}

double measure(const std::string& path) {
    std::string full = FileUtils::instance().fullPathForFilename(path);
    if (full.empty()) {
        log("SoundDuration: %s not found; it plays for 0 s", path.c_str());
        return 0;
    }
    std::string why;
    std::optional<double> seconds = secondsOf(full, why);
    if (!seconds) {
        log("SoundDuration: cannot decode %s (%s); it plays for 0 s", path.c_str(), why.c_str());
        return 0;
    }
    return *seconds;
}

}  // namespace

SoundDuration& SoundDuration::instance() {
    // Built on first use and shared by all callers, so a preload in one place serves a play in
    // another.
    static SoundDuration durations;
    return durations;
}

double SoundDuration::secondsOf(const std::string& path) {
    auto found = cache_.find(path);
    if (found != cache_.end()) return found->second;
    double seconds = measure(path);
    cache_[path] = seconds;
    return seconds;
}

}  // namespace engine
