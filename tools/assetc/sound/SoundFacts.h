#pragma once

#include "tools/assetc/sound/SoundLevels.h"
#include "tools/assetc/sound/VoiceChanger.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace assetc::sound {

// What the builder measured of one finished sound, kept with it in the sound cache so the
// build report covers the sounds a build did not remake.
struct SoundFacts {
    SoundKind kind = SoundKind::Effect;
    std::string speaker;  // spoken lines only
    Loudness loudness;
    VoiceTraits voice;  // spoken lines only
};

// A speaker's longest line said by the synthesiser's own voice and by the character's: the
// same words, so the two differ only by the character's change.
struct VoiceComparison {
    std::string line;
    VoiceTraits bare;
    VoiceTraits changed;

    double pitchRatio() const { return changed.pitchHz / bare.pitchHz; }
    double centroidRatio() const { return changed.centroidHz / bare.centroidHz; }
    // A raised voice is a person with a higher voice, not a recording played fast: its
    // brightness rises less than half as much as its pitch.
    bool keepsTimbre() const;
};

nlohmann::json toJson(const SoundFacts& facts);
bool fromJson(const nlohmann::json& doc, SoundFacts& facts);
nlohmann::json toJson(const VoiceTraits& traits);
bool fromJson(const nlohmann::json& doc, VoiceTraits& traits);

}  // namespace assetc::sound
