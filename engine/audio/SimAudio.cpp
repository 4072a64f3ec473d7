/*
 * Answers for background playback by arithmetic on the game clock, with no callback or per-frame
 * update. Playing stores the start time and the file's length, pausing freezes the seconds heard,
 * resuming moves the start, and isBackgroundMusicPlaying() compares the two. Effects leave only a
 * trace event and an id.
 */
#include "engine/audio/SimAudio.h"

#include "engine/audio/SoundDuration.h"
#include "engine/audio/detail/AudioTrace.h"
#include "engine/base/Clock.h"

namespace engine {

namespace {
// Frames add up 1/60 s steps, so compare with the timers' tolerance: a 1.25 s sound ends
// on frame 75, not 76.
constexpr double kEpsilon = 1e-4;

double now() { return Clock::instance().gameTime(); }
}  // namespace

void SimAudio::preloadBackgroundMusic(const std::string& path) {
    // Called only to fill the duration cache, so a later play need not read the file.
    SoundDuration::instance().secondsOf(path);
}

void SimAudio::playBackgroundMusic(const std::string& path, bool loop) {
    audiotrace::backgroundPlay(path, loop, volume_);
    loop_ = loop;
    duration_ = SoundDuration::instance().secondsOf(path);
    active_ = true;
    paused_ = false;
    startedAt_ = now();
}

// Nothing is held but the cached duration, so releasing changes nothing here.
void SimAudio::stopBackgroundMusic(bool release) {
    audiotrace::backgroundStop();
    active_ = false;
    paused_ = false;
}

void SimAudio::pauseBackgroundMusic() {
    audiotrace::backgroundPause();
    if (!active_ || paused_) return;
    // Must come before paused_ is set, because playedSeconds() returns the stored value once it
    // is.
    pausedPlayed_ = playedSeconds();
    paused_ = true;
}

void SimAudio::resumeBackgroundMusic() {
    audiotrace::backgroundResume();
    if (!active_ || !paused_) return;
    // Moves the start so the pause does not count: 2 s heard and resumed at 10 gives a start of 8.
    startedAt_ = now() - pausedPlayed_;
    paused_ = false;
}

double SimAudio::playedSeconds() const { return paused_ ? pausedPlayed_ : now() - startedAt_; }

bool SimAudio::isBackgroundMusicPlaying() {
    // A file of length 0, missing or undecodable, does not play even when looped.
    if (!active_ || paused_ || duration_ <= 0) return false;
    return loop_ || playedSeconds() + kEpsilon < duration_;
}

void SimAudio::setBackgroundMusicVolume(float volume) {
    volume_ = clampVolume(volume);
    audiotrace::backgroundVolume(volume_);
}

void SimAudio::preloadEffect(const std::string& path) { SoundDuration::instance().secondsOf(path); }

unsigned SimAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                              float gain) {
    audiotrace::effectPlay(path, clampVolume(gain));
    // A missing file gets an id too. Counting starts at 1.
    return nextEffectId_++;
}

void SimAudio::stopAllEffects() { audiotrace::effectStopAll(); }

}  // namespace engine
