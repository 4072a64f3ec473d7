#pragma once

#include <map>
#include <string>

namespace engine {

// How long a sound file lasts, found by decoding it once with SDL_mixer (over the dummy
// audio device when nothing else opened one). Cached per path. A missing or undecodable
// file lasts 0 s and is logged once.
class SoundDuration {
public:
    static SoundDuration& instance();

    double secondsOf(const std::string& path);
    void clear() { cache_.clear(); }

private:
    double decode(const std::string& path);
    bool openMixer();

    std::map<std::string, double> cache_;
    bool mixerTried_ = false;
    bool mixerOpen_ = false;
};

}  // namespace engine
