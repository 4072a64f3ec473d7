#include "engine/audio/SoundDuration.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

SoundDuration& SoundDuration::instance() {
    static SoundDuration durations;
    return durations;
}

double SoundDuration::secondsOf(const std::string& path) {
    auto found = cache_.find(path);
    if (found != cache_.end()) return found->second;
    double seconds = decode(path);
    cache_[path] = seconds;
    return seconds;
}

bool SoundDuration::openMixer() {
    if (mixerTried_) return mixerOpen_;
    mixerTried_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels)) return mixerOpen_ = true;
    // Decoding needs an open mixer; the dummy device gives one without sound hardware.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("SoundDuration: no audio subsystem (%s); every sound lasts 0 s", SDL_GetError());
            return false;
        }
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("SoundDuration: cannot open the mixer (%s); every sound lasts 0 s", Mix_GetError());
        return false;
    }
    return mixerOpen_ = true;
}

double SoundDuration::decode(const std::string& path) {
    std::string full = FileUtils::instance().fullPathForFilename(path);
    if (full.empty()) {
        log("SoundDuration: %s not found; it plays for 0 s", path.c_str());
        return 0;
    }
    if (!openMixer()) return 0;
    Mix_Music* music = Mix_LoadMUS(full.c_str());
    if (!music) {
        log("SoundDuration: cannot decode %s (%s); it plays for 0 s", path.c_str(), Mix_GetError());
        return 0;
    }
    double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    if (seconds < 0) {
        log("SoundDuration: %s has no known length; it plays for 0 s", path.c_str());
        return 0;
    }
    return seconds;
}

}  // namespace engine
