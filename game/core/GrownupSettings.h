#pragma once

#include <string>

// What a grown-up sets in the grown-up corner, kept in the settings store beside the
// story's own keys. Each read goes to the store, so a setting changed on the page counts
// at once everywhere; each write is flushed, so a kill keeps it. A stored value of the
// wrong kind reads as its default; a volume out of range is brought back into 0..100.
class GrownupSettings {
public:
    static constexpr int kMaxVolume = 100;
    static constexpr int kVolumeStep = 10;

    enum class Volume { Voice, Music, Effects };
    static int volume(Volume which);
    // Rounded to the nearest step and kept within 0..100.
    static void setVolume(Volume which, int value);
    // The volume as a factor of 0 to 1.
    static float gain(Volume which);

    static bool captions();
    static void setCaptions(bool on);
    // "" follows the system's language.
    static std::string language();
    static void setLanguage(const std::string& code);
    static bool skipIntro();
    static void setSkipIntro(bool on);
    // Hidden, no scene shows the more-apps button.
    static bool moreApps();
    static void setMoreApps(bool on);
    static bool fullscreen();
    static void setFullscreen(bool on);

    static const char* key(Volume which);
};
