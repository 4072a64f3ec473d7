#pragma once

#include "tools/assetc/sound/VoiceChanger.h"

#include <filesystem>
#include <map>
#include <string>

namespace assetc::sound {

// How one character sounds: which synthesiser speaks, then how Praat and sox shape the result.
struct Voice {
    enum class Engine { Festival, Flite };
    Engine engine = Engine::Festival;
    std::string name;  // festival voice function, e.g. voice_cmu_us_slt_arctic_hts, or flite voice
    double pitchCents = 0;      // median pitch moved by this much
    double formantRatio = 1.0;  // formants times this: above 1 a smaller throat, a younger voice
    double rangeRatio = 1.0;    // the melody's swing times this
    double tempo = 1.0;         // sox tempo (speed without pitch change)

    // The change Praat makes to the synthesiser's voice.
    VoiceChange change() const;

    // Everything that changes the sound, for the build cache.
    std::string fingerprint() const;
};

// voices.json: {"version": 1, "speakers": {"hero": {"engine": "festival", "voice": ..., "pitch":
// 250, "formant": 1.06, "range": 1.1, "tempo": 1.05}, ...}}.
bool loadVoices(const std::filesystem::path& file, std::map<std::string, Voice>& voices,
                std::string& error);

}  // namespace assetc::sound
