#include "tools/assetc/sound/VoiceTable.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace assetc::sound {

namespace {

// The voice name ends up inside a festival Scheme expression, so only plain identifiers pass.
bool isPlainName(const std::string& name) {
    static const std::regex plain("[A-Za-z0-9_]+");
    return std::regex_match(name, plain);
}

bool readVoice(const std::string& speaker, const nlohmann::json& entry, Voice& voice,
               std::string& error) {
    const std::string where = "voices.json, speaker '" + speaker + "': ";
    if (!entry.is_object()) {
        error = where + "not an object";
        return false;
    }
    std::string engine = entry.value("engine", "");
    if (engine == "festival") {
        voice.engine = Voice::Engine::Festival;
    } else if (engine == "flite") {
        voice.engine = Voice::Engine::Flite;
    } else {
        error = where + "engine must be \"festival\" or \"flite\"";
        return false;
    }
    voice.name = entry.value("voice", "");
    if (!isPlainName(voice.name)) {
        error = where + "voice must be a plain name (letters, digits, _)";
        return false;
    }
    voice.pitchCents = entry.value("pitch", 0.0);
    voice.formantRatio = entry.value("formant", 1.0);
    voice.rangeRatio = entry.value("range", 1.0);
    voice.tempo = entry.value("tempo", 1.0);
    if (voice.pitchCents < -1200 || voice.pitchCents > 1200 || voice.tempo < 0.5 ||
        voice.tempo > 2.0) {
        error = where + "pitch must be within +-1200 cents and tempo within 0.5 to 2";
        return false;
    }
    // Past these a voice stops sounding like a person (Praat's own limits are wider).
    if (voice.formantRatio < 0.6 || voice.formantRatio > 1.7 || voice.rangeRatio < 0.3 ||
        voice.rangeRatio > 3.0) {
        error = where + "formant must be within 0.6 to 1.7 and range within 0.3 to 3";
        return false;
    }
    return true;
}

}  // namespace

VoiceChange Voice::change() const {
    return {std::exp2(pitchCents / 1200), formantRatio, rangeRatio};
}

std::string Voice::fingerprint() const {
    std::ostringstream text;
    text << (engine == Engine::Festival ? "festival" : "flite") << '|' << name << '|' << pitchCents
         << '|' << formantRatio << '|' << rangeRatio << '|' << tempo;
    return text.str();
}

bool loadVoices(const std::filesystem::path& file, std::map<std::string, Voice>& voices,
                std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + ": not valid JSON";
        return false;
    }
    if (doc.value("version", 0) != 1) {
        error = file.string() + ": unknown version (expected 1)";
        return false;
    }
    auto speakers = doc.find("speakers");
    if (speakers == doc.end() || !speakers->is_object() || speakers->empty()) {
        error = file.string() + ": no \"speakers\"";
        return false;
    }
    for (auto it = speakers->begin(); it != speakers->end(); ++it) {
        Voice voice;
        if (!readVoice(it.key(), it.value(), voice, error)) return false;
        voices[it.key()] = voice;
    }
    return true;
}

}  // namespace assetc::sound
