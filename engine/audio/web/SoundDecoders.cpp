// The page's sound lengths. Its SDL_mixer plays Ogg Vorbis (with its own stb_vorbis) and WAV
// only, so no decoder library comes along just to count samples: an Ogg file's length is in
// its pages.
#include "engine/audio/detail/SoundDecoders.h"

#include "engine/audio/detail/OggLength.h"

namespace engine::detail {

std::optional<double> oggSeconds(const std::string& full, std::string& why) {
    return oggVorbisSeconds(full, why);
}

std::optional<double> mp3Seconds(const std::string&, std::string& why) {
    why = "neither Ogg Vorbis nor WAV, the page's two sound formats";
    return std::nullopt;
}

}  // namespace engine::detail
