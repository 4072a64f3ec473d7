#pragma once

#include <memory>
#include <string>

namespace engine {

// The game's sound: exactly one background channel (music, narration and speech share it:
// starting a stream replaces the one before) and any number of one-shot effects. Volumes
// are linear, 0 to 1. Every operation is reported to the trace as an "audio" event.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The process-wide engine; a SimAudio until the host installs another.
    static AudioEngine& instance();
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stopping keeps the stream loaded unless release is asked for.
    virtual void stopBackgroundMusic(bool release = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // True while the background stream is sounding: not after it ended, not while paused.
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns an id for the playing effect (0 when it could not start).
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopAllEffects() = 0;
    // Lets go of loaded effects last asked for (preloaded or played) before `gameTime` that
    // are not sounding now; an effect let go loads again when it is next asked for. A backend
    // that keeps nothing loaded has nothing to do.
    virtual void releaseEffectsUnusedSince(double gameTime) {}

    // Per-frame upkeep, if a backend needs any.
    virtual void update(float dt) {}

    virtual const char* backendName() const = 0;

protected:
    static float clampVolume(float volume);
};

}  // namespace engine
