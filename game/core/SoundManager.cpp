/*
 * Passes the game's sound requests to the audio engine, asking GameData's flags where a gate
 * applies. The flags are read at the moment of each call, so switching one off silences nothing
 * already playing; the caller has to stop it. The playBackgroundMusic overloads end in the one
 * with file and loop, which plays whatever the music flag says.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "game/core/GameData.h"

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

bool musicOn() { return GameData::sharedGameData()->getBackGroundMusic(); }

}  // namespace

SoundManager* SoundManager::sharedSoundManager() {
    // Created at the first call and never deleted.
    static SoundManager* manager = new SoundManager();
    return manager;
}

void SoundManager::playBackgroundMusic(const std::string& file) { playBackgroundMusic(file, true); }

void SoundManager::playBackgroundMusic(const std::string& file, bool loop) {
    audio().playBackgroundMusic(file, loop);
}

// Volume goes first so the track starts at the new level. It is set on the channel, not on this
// file alone.
void SoundManager::playBackgroundMusic(const std::string& file, bool loop, float volume) {
    setBackgroundMusicVolume(volume);
    playBackgroundMusic(file, loop);
}

void SoundManager::playBackgroundMusic_home(const std::string& file) {
    if (musicOn()) playBackgroundMusic(file, true);
}

void SoundManager::stopBackgroundMusic() { audio().stopBackgroundMusic(false); }

void SoundManager::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }

// With music off this does nothing, so a paused spoken line stays paused too.
void SoundManager::resumeBackgroundMusic() {
    if (musicOn()) audio().resumeBackgroundMusic();
}

bool SoundManager::isBackGroundPlaying() { return audio().isBackgroundMusicPlaying(); }

void SoundManager::setBackgroundMusicVolume(float volume) {
    audio().setBackgroundMusicVolume(volume);
}

void SoundManager::playEffectSound(const std::string& file) {
    // The whole name goes to the engine, however long: no fixed buffer to overrun.
    if (GameData::sharedGameData()->getSound()) audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stopAllEffectSound() { audio().stopAllEffects(); }
