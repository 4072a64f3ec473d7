#pragma once

#include "tools/assetc/sound/VoiceChanger.h"

#include <filesystem>
#include <map>
#include <string>

namespace assetc::sound {

// How one character sounds: which synthesiser speaks, then how Praat and sox shape the result.
struct Voice {
    enum class Engine { Festival, Flite, Pico };
    Engine engine = Engine::Festival;
    // festival voice function (voice_cmu_us_slt_arctic_hts), flite voice (slt) or Pico language
    // (de-DE)
    std::string name;
    double pitchCents = 0;      // median pitch moved by this much
    double formantRatio = 1.0;  // formants times this: above 1 a smaller throat, a younger voice
    double rangeRatio = 1.0;    // the melody's swing times this
    double tempo = 1.0;         // sox tempo (speed without pitch change)

    // The change Praat makes to the synthesiser's voice.
    VoiceChange change() const;

    // Everything that changes the sound, for the build cache.
    std::string fingerprint() const;
};

// Every speaker's voice in one language.
using VoiceSet = std::map<std::string, Voice>;

// voices.json: {"version": 1, "speakers": {"hero": {"engine": "festival", "voice": ..., "pitch":
// 250, "formant": 1.06, "range": 1.1, "tempo": 1.05}, ...}, "languages": {"de": {"engine":
// "pico", "voice": "de-DE", "speakers": {"chief": {"pitch": -700}}}}}. `voices` gets the English
// set under "en" and one set per language: each speaker as in English but spoken by the
// language's synthesiser, with what that language's "speakers" changes of its shape.
bool loadVoices(const std::filesystem::path& file, std::map<std::string, VoiceSet>& voices,
                std::string& error);

}  // namespace assetc::sound
