/*
 * Turns measurements into JSON for the sound cache and back, and judges whether a changed voice
 * kept its timbre. When a reader returns false, the cache drops that entry and the builder
 * measures it afresh.
 */
#include "tools/assetc/sound/SoundFacts.h"

#include <nlohmann/json.hpp>

namespace assetc::sound {

bool VoiceComparison::keepsTimbre() const {
    // A lowered or unchanged pitch passes whatever its centroid did.
    if (pitchRatio() <= 1.0) return true;
    // At 1.2 times the bare pitch the centroid has to stay below 1.1 times; a rise of exactly half
    // fails.
    return centroidRatio() - 1.0 < 0.5 * (pitchRatio() - 1.0);
}

nlohmann::json toJson(const VoiceTraits& traits) {
    return {{"pitch", traits.pitchHz}, {"centroid", traits.centroidHz}};
}

bool fromJson(const nlohmann::json& doc, VoiceTraits& traits) {
    // The JSON library writes NaN and infinity as null, so such a measurement is refused here when
    // read back, with traits left untouched.
    if (!doc.is_object() || !doc.contains("pitch") || !doc["pitch"].is_number() ||
        !doc.contains("centroid") || !doc["centroid"].is_number())
        return false;
    traits.pitchHz = doc["pitch"].get<double>();
    traits.centroidHz = doc["centroid"].get<double>();
    return true;
}

nlohmann::json toJson(const SoundFacts& facts) {
    nlohmann::json doc = {{"kind", kindName(facts.kind)},
                          {"lufs", facts.loudness.lufs},
                          {"truePeak", facts.loudness.truePeakDb},
                          {"seconds", facts.loudness.seconds}};
    if (facts.kind == SoundKind::Speech) {
        doc["speaker"] = facts.speaker;
        doc["voice"] = toJson(facts.voice);
    }
    return doc;
}

bool fromJson(const nlohmann::json& doc, SoundFacts& facts) {
    if (!doc.is_object()) return false;
    for (const char* key : {"lufs", "truePeak", "seconds"}) {
        if (!doc.contains(key) || !doc[key].is_number()) return false;
    }
    if (!parseKind(doc.value("kind", ""), facts.kind)) return false;
    // Filled in before the speaker and voice are checked, so facts can be partly overwritten when
    // this returns false.
    facts.loudness.lufs = doc["lufs"].get<double>();
    facts.loudness.truePeakDb = doc["truePeak"].get<double>();
    facts.loudness.seconds = doc["seconds"].get<double>();
    if (facts.kind != SoundKind::Speech) return true;
    facts.speaker = doc.value("speaker", "");
    return !facts.speaker.empty() && doc.contains("voice") && fromJson(doc["voice"], facts.voice);
}

}  // namespace assetc::sound
