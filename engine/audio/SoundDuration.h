#pragma once

#include <map>
#include <string>

namespace engine {

// How long a sound file lasts, read from the file itself (SDL's WAV reader; for Ogg Vorbis and
// MP3 see detail/SoundDecoders.h), whatever the name's ending, so learning a length opens no
// audio device.
// Cached per path. A missing or undecodable file lasts 0 s and is logged once.
class SoundDuration {
public:
    static SoundDuration& instance();

    double secondsOf(const std::string& path);
    void clear() { cache_.clear(); }

private:
    std::map<std::string, double> cache_;
};

}  // namespace engine
