#include "engine/audio/MixerAudio.h"

#include <set>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/detail/AudioTrace.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr int kEffectChannels = 32;

int mixVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

// Logs a file that will not load once, not at every play.
void logLoadFailure(const std::string& path, const char* why) {
    static std::set<std::string> logged;
    if (logged.insert(path).second) log("MixerAudio: cannot load %s (%s)", path.c_str(), why);
}

std::string resolve(const std::string& path) { return FileUtils::instance().fullPathForFilename(path); }
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("MixerAudio: no audio device (%s)", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log("MixerAudio: cannot open audio (%s)", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

// The mixer and the audio subsystem count their openings, so closing ours leaves anyone
// else's (the duration probe) working.
MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    releaseMusic();
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* MixerAudio::music(const std::string& path) {
    if (music_ && path == musicPath_) return music_;
    releaseMusic();
    std::string full = resolve(path);
    if (full.empty()) {
        logLoadFailure(path, "not found");
        return nullptr;
    }
    music_ = Mix_LoadMUS(full.c_str());
    if (!music_) {
        logLoadFailure(path, Mix_GetError());
        return nullptr;
    }
    musicPath_ = path;
    return music_;
}

void MixerAudio::releaseMusic() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    std::string full = resolve(path);
    Mix_Chunk* loaded = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
    if (!loaded) {
        logLoadFailure(path, full.empty() ? "not found" : Mix_GetError());
        return nullptr;
    }
    chunks_[path] = loaded;
    return loaded;
}

void MixerAudio::preloadBackgroundMusic(const std::string& path) { music(path); }

void MixerAudio::playBackgroundMusic(const std::string& path, bool loop) {
    audiotrace::backgroundPlay(path, loop);
    Mix_HaltMusic();  // the one channel: whatever played there stops
    Mix_Music* m = music(path);
    paused_ = false;
    if (!m) return;
    Mix_VolumeMusic(mixVolume(volume_));
    if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) log("MixerAudio: cannot play %s (%s)", path.c_str(), Mix_GetError());
}

void MixerAudio::stopBackgroundMusic(bool release) {
    audiotrace::backgroundStop();
    Mix_HaltMusic();
    paused_ = false;
    if (release) releaseMusic();
}

void MixerAudio::pauseBackgroundMusic() {
    audiotrace::backgroundPause();
    if (Mix_PlayingMusic()) {
        Mix_PauseMusic();
        paused_ = true;
    }
}

void MixerAudio::resumeBackgroundMusic() {
    audiotrace::backgroundResume();
    if (paused_) Mix_ResumeMusic();
    paused_ = false;
}

bool MixerAudio::isBackgroundMusicPlaying() { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void MixerAudio::setBackgroundMusicVolume(float volume) {
    volume_ = clampVolume(volume);
    audiotrace::backgroundVolume(volume_);
    Mix_VolumeMusic(mixVolume(volume_));
}

void MixerAudio::preloadEffect(const std::string& path) { chunk(path); }

// SDL_mixer has no pitch control; effects play at their recorded pitch.
unsigned MixerAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    audiotrace::effectPlay(path);
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: the effect is skipped
    Mix_Volume(channel, mixVolume(clampVolume(gain)));
    float p = pan < -1 ? -1 : (pan > 1 ? 1 : pan);
    auto left = static_cast<Uint8>(p <= 0 ? 255 : 255 * (1 - p));
    auto right = static_cast<Uint8>(p >= 0 ? 255 : 255 * (1 + p));
    Mix_SetPanning(channel, left, right);
    return static_cast<unsigned>(channel) + 1;
}

void MixerAudio::stopAllEffects() {
    audiotrace::effectStopAll();
    Mix_HaltChannel(-1);
}

}  // namespace engine
