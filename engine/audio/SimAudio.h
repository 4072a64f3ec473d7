#pragma once

#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

// Silent audio on game time: a background file "plays" for its real duration of game time
// (read from the engine Clock), so code that waits for speech to end behaves as with sound.
// Used headless and when no audio device opens.
class SimAudio : public AudioEngine {
public:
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

    const char* backendName() const override { return "sim"; }

private:
    // Game seconds of the current stream heard so far.
    double playedSeconds() const;

    bool loop_ = false;
    bool active_ = false;  // started and not stopped
    bool paused_ = false;
    double duration_ = 0;
    double startedAt_ = 0;     // game time the stream (re)started, minus time already heard
    double pausedPlayed_ = 0;  // seconds heard when paused
    float volume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
