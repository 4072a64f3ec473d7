/*
 * Plays one background stream and up to 32 overlapping effects through the function table that
 * MixerLibrary::load() supplies. Callers name sounds by path: music() holds a single loaded stream
 * and swaps it when the path changes, while chunk() keeps decoded effects in a map, stamped with
 * the game time they were last asked for. releaseEffectsUnusedSince() compares those stamps to
 * decide what to free. Playback calls write their trace event before they load or touch the mixer,
 * so a play that fails is still on record.
 */
#include "engine/audio/MixerAudio.h"

#include <set>
#include <unordered_set>

#include <SDL.h>

#include "engine/audio/detail/AudioTrace.h"
#include "engine/audio/detail/MixerLibrary.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// Used both to allocate channels and to scan them for sounding chunks. The two must agree, or a
// chunk on an unscanned channel could be freed while it plays.
constexpr int kEffectChannels = 32;

// Expects a volume already clamped to 0 to 1. Adding 0.5 makes the cast round to nearest: 0.7 *
// 128 is 89.6, which gives 90 and not 89.
int mixVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

// Logs a file that will not load once, not at every play.
void logLoadFailure(const std::string& path, const char* why) {
    static std::set<std::string> logged;
    // insert() reports true only for a new path, so a later failure of the same path stays quiet
    // even when its reason differs.
    if (logged.insert(path).second) log("MixerAudio: cannot load %s (%s)", path.c_str(), why);
}

std::string resolve(const std::string& path) {
    return FileUtils::instance().fullPathForFilename(path);
}
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::create() {
    const MixerLibrary* mix = MixerLibrary::load();
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("MixerAudio: no audio device (%s)", SDL_GetError());
        return nullptr;
    }
    mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Stereo at 44.1 kHz, mixed 2048 sample frames at a time, about 46 ms.
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log("MixerAudio: cannot open audio (%s)", Mix_GetError());
        // No object exists yet whose destructor would do this, so the subsystem opened above is
        // given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kEffectChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(*mix));
}

// The mixer and the audio subsystem count their openings, so closing ours leaves anyone
// else's (the duration probe) working.
MixerAudio::~MixerAudio() {
    // Playback stops first, then the stream and chunks are freed, and only then is the mixer they
    // belong to closed.
    mix_.HaltChannel(-1);
    mix_.HaltMusic();
    releaseMusic();
    for (auto& [path, effect] : chunks_) mix_.FreeChunk(effect.chunk);
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* MixerAudio::music(const std::string& path) {
    // The same path reuses the loaded stream. Any other path drops the old one first, so even a
    // preload replaces the current tune.
    if (music_ && path == musicPath_) return music_;
    releaseMusic();
    std::string full = resolve(path);
    if (full.empty()) {
        logLoadFailure(path, "not found");
        return nullptr;
    }
    // From the stream, not the path: Mix_LoadMUS goes by the name's ending, and a tune named
    // .mp3 may hold Ogg Vorbis. The content decides, as for effects.
    music_ = mix_.LoadMUS_RW(SDL_RWFromFile(full.c_str(), "rb"), 1);
    if (!music_) {
        logLoadFailure(path, Mix_GetError());
        return nullptr;
    }
    // Recorded only on success. After a failure both members are empty, so the next call tries the
    // file again.
    musicPath_ = path;
    return music_;
}

void MixerAudio::releaseMusic() {
    if (music_) mix_.FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    const double now = Clock::instance().gameTime();
    auto found = chunks_.find(path);
    if (found != chunks_.end()) {
        // A preload refreshes the stamp as a play does: "used" means asked for, not heard.
        found->second.askedAt = now;
        return found->second.chunk;
    }
    std::string full = resolve(path);
    // The final 1 hands the SDL_RWops over to the mixer, which closes it.
    Mix_Chunk* loaded =
        full.empty() ? nullptr : mix_.LoadWAV_RW(SDL_RWFromFile(full.c_str(), "rb"), 1);
    if (!loaded) {
        logLoadFailure(path, full.empty() ? "not found" : Mix_GetError());
        // Failures are not cached, so the next request tries the file again.
        return nullptr;
    }
    chunks_[path] = {loaded, now};
    return loaded;
}

void MixerAudio::preloadBackgroundMusic(const std::string& path) { music(path); }

void MixerAudio::playBackgroundMusic(const std::string& path, bool loop) {
    audiotrace::backgroundPlay(path, loop, volume_);
    mix_.HaltMusic();  // the one channel: whatever played there stops
    Mix_Music* m = music(path);
    // Cleared before the null check, so a pause of the previous tune does not outlive it when the
    // new one fails to load.
    paused_ = false;
    if (!m) return;
    mix_.VolumeMusic(mixVolume(volume_));
    if (mix_.PlayMusic(m, loop ? -1 : 0) != 0)
        log("MixerAudio: cannot play %s (%s)", path.c_str(), Mix_GetError());
}

void MixerAudio::stopBackgroundMusic(bool release) {
    audiotrace::backgroundStop();
    mix_.HaltMusic();
    paused_ = false;
    // Without release the stream stays loaded, and the next play of the same path skips the disk.
    if (release) releaseMusic();
}

void MixerAudio::pauseBackgroundMusic() {
    audiotrace::backgroundPause();
    // With nothing playing, paused_ stays false and a later resume leaves the mixer alone.
    if (mix_.PlayingMusic()) {
        mix_.PauseMusic();
        paused_ = true;
    }
}

void MixerAudio::resumeBackgroundMusic() {
    audiotrace::backgroundResume();
    if (paused_) mix_.ResumeMusic();
    paused_ = false;
}

// SDL_mixer counts paused music as playing, hence the second test.
bool MixerAudio::isBackgroundMusicPlaying() { return mix_.PlayingMusic() && !mix_.PausedMusic(); }

void MixerAudio::setBackgroundMusicVolume(float volume) {
    volume_ = clampVolume(volume);
    audiotrace::backgroundVolume(volume_);
    mix_.VolumeMusic(mixVolume(volume_));
}

void MixerAudio::preloadEffect(const std::string& path) { chunk(path); }

// SDL_mixer has no pitch control; effects play at their recorded pitch.
unsigned MixerAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) {
    audiotrace::effectPlay(path, clampVolume(gain));
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // The first -1 picks any free channel, the last sets no time limit.
    int channel = mix_.PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
    if (channel < 0) return 0;  // every channel busy: the effect is skipped
    // Set on each play, since a channel keeps the volume of the effect before it.
    mix_.Volume(channel, mixVolume(clampVolume(gain)));
    // The side panned towards stays at 255 and the other fades: a pan of -0.5 gives left 255,
    // right 127.
    float p = pan < -1 ? -1 : (pan > 1 ? 1 : pan);
    auto left = static_cast<Uint8>(p <= 0 ? 255 : 255 * (1 - p));
    auto right = static_cast<Uint8>(p >= 0 ? 255 : 255 * (1 + p));
    mix_.SetPanning(channel, left, right);
    // Channel 0 is valid, so ids are shifted by one and 0 is left to mean that nothing plays.
    return static_cast<unsigned>(channel) + 1;
}

void MixerAudio::stopAllEffects() {
    audiotrace::effectStopAll();
    mix_.HaltChannel(-1);
}

void MixerAudio::releaseEffectsUnusedSince(double gameTime) {
    // Freeing a chunk halts it: a line still sounding over the scene change plays out.
    std::unordered_set<const Mix_Chunk*> sounding;
    // Playing() is asked first because GetChunk() can still return the last chunk of a channel
    // that has stopped.
    for (int channel = 0; channel < kEffectChannels; ++channel)
        if (mix_.Playing(channel)) sounding.insert(mix_.GetChunk(channel));
    // An effect asked for exactly at gameTime stays; only earlier ones that are silent go.
    std::erase_if(chunks_, [&](const auto& entry) {
        const LoadedEffect& effect = entry.second;
        if (effect.askedAt >= gameTime || sounding.count(effect.chunk)) return false;
        mix_.FreeChunk(effect.chunk);
        return true;
    });
}

}  // namespace engine
