#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace assetc::sound {

// How one character sounds: which synthesiser speaks, then how sox shapes the result.
struct Voice {
    enum class Engine { Festival, Flite };
    Engine engine = Engine::Festival;
    std::string name;  // festival voice function, e.g. voice_cmu_us_slt_arctic_hts, or flite voice
    double pitchCents = 0;  // sox pitch
    double tempo = 1.0;     // sox tempo (speed without pitch change)

    // Everything that changes the sound, for the build cache.
    std::string fingerprint() const;
};

// voices.json: {"version": 1, "speakers": {"hero": {"engine": "festival", "voice": ..., "pitch":
// 250, "tempo": 1.05}, ...}}.
bool loadVoices(const std::filesystem::path& file, std::map<std::string, Voice>& voices,
                std::string& error);

}  // namespace assetc::sound
