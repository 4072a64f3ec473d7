/*
 * Keeps the grown-up options directly in the shared settings store, with no copy held here. Each
 * setter writes its key and flushes before returning. Volumes pass through one clamp both when
 * read and when written, and the gain is derived from the clamped reading.
 */
#include "game/core/GrownupSettings.h"

#include <algorithm>

#include "engine/platform/Settings.h"

namespace {

engine::Settings& store() { return engine::Settings::instance(); }

void setBool(const char* key, bool on) {
    store().setBoolForKey(key, on);
    store().flush();
}

int clampedVolume(int value) { return std::clamp(value, 0, GrownupSettings::kMaxVolume); }

}  // namespace

const char* GrownupSettings::key(Volume which) {
    switch (which) {
        case Volume::Voice:
            return "voice_volume";
        case Volume::Music:
            return "music_volume";
        case Volume::Effects:
            return "effects_volume";
    }
    // Reached only by a value outside the enum, since each listed volume returns above.
    return "";
}

int GrownupSettings::volume(Volume which) {
    // A volume never stored reads as full.
    return clampedVolume(store().getIntegerForKey(key(which), kMaxVolume));
}

void GrownupSettings::setVolume(Volume which, int value) {
    // Half a step is added before the integer division, so 44 becomes 40 and 45 becomes 50.
    // Clamping first keeps the result in range: 130 becomes 100, then 105 / 10 * 10 gives 100.
    int stepped = (clampedVolume(value) + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
    store().setIntegerForKey(key(which), stepped);
    store().flush();
}

float GrownupSettings::gain(Volume which) {
    // Dividing as integers would give 0 for every volume below 100.
    return static_cast<float>(volume(which)) / static_cast<float>(kMaxVolume);
}

bool GrownupSettings::captions() { return store().getBoolForKey("captions", false); }
void GrownupSettings::setCaptions(bool on) { setBool("captions", on); }

std::string GrownupSettings::language() { return store().getStringForKey("language", ""); }
void GrownupSettings::setLanguage(const std::string& code) {
    store().setStringForKey("language", code);
    store().flush();
}

bool GrownupSettings::skipIntro() { return store().getBoolForKey("skip_intro", false); }
void GrownupSettings::setSkipIntro(bool on) { setBool("skip_intro", on); }

// On until switched off, unlike the other switches here.
bool GrownupSettings::moreApps() { return store().getBoolForKey("more_apps", true); }
void GrownupSettings::setMoreApps(bool on) { setBool("more_apps", on); }

bool GrownupSettings::fullscreen() { return store().getBoolForKey("fullscreen", false); }
void GrownupSettings::setFullscreen(bool on) { setBool("fullscreen", on); }
