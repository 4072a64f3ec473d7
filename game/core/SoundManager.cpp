#include "game/core/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundDuration.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/core/GameData.h"
#include "game/core/GrownupSettings.h"
#include "game/core/SpokenScript.h"

#include <map>

namespace {

constexpr const char* kLineTimer = "spoken_line";

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

bool musicOn() { return GameData::sharedGameData()->getBackGroundMusic(); }

bool isSpoken(const std::string& file) { return SpokenScript::shared().isSpoken(file); }

// The file that says `file` in the played language: its translation where the tree has one,
// else the English line, said once per missing file.
std::string voicedFile(const std::string& file) {
    const SpokenScript& script = SpokenScript::shared();
    if (!script.isSpoken(file)) return file;
    std::string language = script.playedLanguage();
    std::string translated = SpokenScript::fileIn(file, language);
    if (translated == file) return file;
    static std::map<std::string, bool> found;  // the tree does not change while the game runs
    auto [known, fresh] = found.try_emplace(translated, false);
    if (fresh) {
        known->second = engine::FileUtils::instance().isFileExist(translated);
        if (!known->second)
            engine::log("no '%s' voice for %s: the English line plays", language.c_str(),
                        file.c_str());
    }
    return known->second ? translated : file;
}

float gainFor(bool voice) {
    return GrownupSettings::gain(voice ? GrownupSettings::Volume::Voice
                                       : GrownupSettings::Volume::Music);
}

}  // namespace

SoundManager* SoundManager::sharedSoundManager() {
    // Created at the first call and never deleted.
    static SoundManager* manager = new SoundManager();
    return manager;
}

void SoundManager::playBackgroundMusic(const std::string& file) { playBackgroundMusic(file, true); }

void SoundManager::playBackgroundMusic(const std::string& file, bool loop) {
    endLineOn(Channel::Background);
    backgroundIsVoice_ = isSpoken(file);
    applyVolumes();
    std::string played = voicedFile(file);
    audio().playBackgroundMusic(played, loop);
    if (backgroundIsVoice_) startLine(file, played, Channel::Background);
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

void SoundManager::stopBackgroundMusic() {
    endLineOn(Channel::Background);
    audio().stopBackgroundMusic(false);
}

void SoundManager::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }

// With music off this does nothing, so a paused spoken line stays paused too.
void SoundManager::resumeBackgroundMusic() {
    if (musicOn()) audio().resumeBackgroundMusic();
}

bool SoundManager::isBackGroundPlaying() { return audio().isBackgroundMusicPlaying(); }

void SoundManager::setBackgroundMusicVolume(float volume) {
    sceneVolume_ = volume;
    appliedGain_ = gainFor(backgroundIsVoice_);
    audio().setBackgroundMusicVolume(sceneVolume_ * appliedGain_);
}

// Set only when the grown-up's factor changes: a stream after another of its kind plays on
// at the volume its scene set.
void SoundManager::applyVolumes() {
    float gain = gainFor(backgroundIsVoice_);
    if (gain == appliedGain_) return;
    appliedGain_ = gain;
    audio().setBackgroundMusicVolume(sceneVolume_ * gain);
}

void SoundManager::playEffectSound(const std::string& file) {
    if (!GameData::sharedGameData()->getSound()) return;
    bool voice = isSpoken(file);
    float gain = GrownupSettings::gain(voice ? GrownupSettings::Volume::Voice
                                             : GrownupSettings::Volume::Effects);
    // The whole name goes to the engine, however long: no fixed buffer to overrun.
    std::string played = voicedFile(file);
    audio().playEffect(played, false, 1.0f, 0.0f, gain);
    if (voice) startLine(file, played, Channel::Effects);
}

void SoundManager::stopAllEffectSound() {
    endLineOn(Channel::Effects);
    audio().stopAllEffects();
}

// The line ends on a timer of its sound's own length: the engine tells when the background
// stream stops, but not when one effect among many does.
void SoundManager::startLine(const std::string& file, const std::string& played, Channel channel) {
    endLine();
    double seconds = engine::SoundDuration::instance().secondsOf(played);
    if (seconds <= 0) return;  // a sound that cannot play says nothing
    line_ = file;
    lineChannel_ = channel;
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { endLine(); }, this, static_cast<float>(seconds), 0,
        static_cast<float>(seconds), false, kLineTimer);
    if (lineListener_) lineListener_(line_, true);
}

void SoundManager::endLine() {
    if (line_.empty()) return;
    engine::Director::getInstance()->getScheduler()->unschedule(kLineTimer, this);
    std::string ended = std::exchange(line_, {});
    if (lineListener_) lineListener_(ended, false);
}

void SoundManager::endLineOn(Channel channel) {
    if (lineChannel_ == channel) endLine();
}
