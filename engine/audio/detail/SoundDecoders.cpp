#include "engine/audio/detail/SoundDecoders.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

namespace engine::detail {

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

}  // namespace engine::detail
