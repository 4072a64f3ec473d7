#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// Real sound through SDL_mixer, loaded by create() (detail/MixerLibrary says why). create()
// returns nullptr (and logs) when the library or an audio device does not open, so the host
// can fall back to SimAudio.
class MixerAudio : public AudioEngine {
public:
    static std::unique_ptr<MixerAudio> create();
    ~MixerAudio() override;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool release = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return volume_; }

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;
    // A decoded effect holds its samples at the device's rate and width: a second of a 16 kHz
    // line is 176 kB. The host lets the gone scene's go.
    void releaseEffectsUnusedSince(double gameTime) override;
    size_t loadedEffects() const { return chunks_.size(); }

    const char* backendName() const override { return "mixer"; }

private:
    explicit MixerAudio(const MixerLibrary& mix) : mix_(mix) {}
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    void releaseMusic();

    const MixerLibrary& mix_;
    std::string musicPath_;
    _Mix_Music* music_ = nullptr;  // the one loaded stream of the background channel
    struct LoadedEffect {
        Mix_Chunk* chunk;
        double askedAt;  // game time
    };
    std::map<std::string, LoadedEffect> chunks_;
    float volume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
