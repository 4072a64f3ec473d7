#include "engine/audio/SoundDuration.h"

#include <cstring>
#include <fstream>
#include <optional>

#include <SDL.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

enum class Format { Wav, Ogg, Mp3 };

// By the first bytes, as SDL_mixer tells them; anything else is left to libmpg123.
Format formatOf(const std::string& full) {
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
    SDL_FreeWAV(samples);
    const double bytesPerSecond =
        double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (bytesPerSecond <= 0) {
        why = "no sample rate";
        return std::nullopt;
    }
    return bytes / bytesPerSecond;
}

// Every frame counted (a scan), not the estimate from the bit rate.
std::optional<double> mp3Seconds(const std::string& full, std::string& why) {
    static const bool ready = mpg123_init() == MPG123_OK;  // once; a no-op in newer versions
    int error = MPG123_OK;
    mpg123_handle* mp3 = ready ? mpg123_new(nullptr, &error) : nullptr;
    if (!mp3) {
        why = ready ? mpg123_plain_strerror(error) : "libmpg123 does not start";
        return std::nullopt;
    }
    mpg123_param(mp3, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    std::optional<double> seconds;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open(mp3, full.c_str()) == MPG123_OK && mpg123_scan(mp3) == MPG123_OK &&
        mpg123_getformat(mp3, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
        off_t samples = mpg123_length(mp3);
        if (samples > 0) seconds = double(samples) / double(rate);
    }
    if (!seconds) why = mpg123_errcode(mp3) != MPG123_OK ? mpg123_strerror(mp3) : "no MPEG frames";
    mpg123_close(mp3);
    mpg123_delete(mp3);
    return seconds;
}

// The stream's own sample count (its last page's position), which the encoder sets to the
// last real sample, so a line lasts exactly what it plays.
std::optional<double> oggSeconds(const std::string& full, std::string& why) {
    OggVorbis_File vorbis;
    if (ov_fopen(full.c_str(), &vorbis) != 0) {
        why = "not a whole Ogg Vorbis stream";
        return std::nullopt;
    }
    std::optional<double> seconds;
    const vorbis_info* info = ov_info(&vorbis, -1);
    ogg_int64_t samples = ov_pcm_total(&vorbis, -1);
    if (info && info->rate > 0 && samples >= 0)
        seconds = double(samples) / double(info->rate);
    else
        why = "no length in the stream";
    ov_clear(&vorbis);
    return seconds;
}

std::optional<double> secondsOf(const std::string& full, std::string& why) {
    switch (formatOf(full)) {
        case Format::Wav:
            return wavSeconds(full, why);
        case Format::Ogg:
            return oggSeconds(full, why);
        case Format::Mp3:
            return mp3Seconds(full, why);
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
