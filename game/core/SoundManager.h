#pragma once

#include <string>

#include "engine/base/Ref.h"

// The game's one way to sound. The background channel carries music, narration and every
// spoken line alike; the music flag of GameData gates only the home-style start and the
// host's resume, the sound flag gates every effect.
class SoundManager : public engine::Ref {
public:
    static SoundManager* sharedSoundManager();

    void playBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void playBackgroundMusic(const std::string& file, bool loop, float volume);
    void playBackgroundMusic_home(const std::string& file);
    // Keeps the stream loaded.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackGroundPlaying();
    void setBackgroundMusicVolume(float volume);

    void playEffectSound(const std::string& file);
    void stopAllEffectSound();

    // The manager's own switches; the gates read GameData's flags instead.
    void setBackGroundMusic(bool on) { music_ = on; }
    void setEffectSound(bool on) { effects_ = on; }

private:
    bool music_ = true;
    bool effects_ = true;
};
