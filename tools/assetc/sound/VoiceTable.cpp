/*
 * Reads the voice table into one set of checked voices per language. The English speakers come
 * first and in full, because each other language starts as a copy of them, swaps in its own
 * synthesiser and then changes single shape values. Loading stops at the first bad entry with a
 * message that says where it is, and the output map may by then be partly filled, so it counts
 * only when loadVoices returns true.
 */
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
    // The whole name has to match, so an empty name or a single bracket or quote anywhere in it is
    // refused.
    static const std::regex plain("[A-Za-z0-9_]+");
    return std::regex_match(name, plain);
}

// The entry must already be known to be an object, since value() throws on other JSON types; both
// callers check that first.
bool readEngine(const nlohmann::json& entry, Voice& voice, const std::string& where,
                std::string& error) {
    std::string engine = entry.value("engine", "");
    if (engine == "festival") {
        voice.engine = Voice::Engine::Festival;
    } else if (engine == "flite") {
        voice.engine = Voice::Engine::Flite;
    } else if (engine == "pico") {
        voice.engine = Voice::Engine::Pico;
    } else {
        error = where + "engine must be \"festival\", \"flite\" or \"pico\"";
        return false;
    }
    // A missing "voice" becomes the empty string, which neither pattern accepts, so it ends in the
    // same message as a malformed one.
    voice.name = entry.value("voice", "");
    // Pico's languages are named like de-DE.
    static const std::regex picoLanguage("[a-z]{2}-[A-Z]{2}");
    bool named = voice.engine == Voice::Engine::Pico ? std::regex_match(voice.name, picoLanguage)
                                                     : isPlainName(voice.name);
    if (!named) {
        error = where + "voice must be a plain name (letters, digits, _; for pico like de-DE)";
        return false;
    }
    return true;
}

// What makes the character's own sound, over what `voice` has already.
bool readShape(const nlohmann::json& entry, Voice& voice, const std::string& where,
               std::string& error) {
    // Each default is the value the voice holds now, so a missing key keeps it and a given one
    // replaces it rather than adding to it. An English chief at pitch -100 and tempo 0.9 with a
    // German "pitch" of -700 ends at -700, still at tempo 0.9.
    voice.pitchCents = entry.value("pitch", voice.pitchCents);
    voice.formantRatio = entry.value("formant", voice.formantRatio);
    voice.rangeRatio = entry.value("range", voice.rangeRatio);
    voice.tempo = entry.value("tempo", voice.tempo);
    // 1200 cents are an octave, so the pitch ratio stays within 0.5 to 2; the bounds themselves
    // are allowed.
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

bool readVoice(const std::string& speaker, const nlohmann::json& entry, Voice& voice,
               std::string& error) {
    const std::string where = "voices.json, speaker '" + speaker + "': ";
    if (!entry.is_object()) {
        error = where + "not an object";
        return false;
    }
    return readEngine(entry, voice, where, error) && readShape(entry, voice, where, error);
}

// One language's set: the English speakers in the language's synthesiser, reshaped where the
// language says so (Pico has one woman's voice per language, so its men are lowered more).
bool readLanguage(const std::string& code, const nlohmann::json& entry, const VoiceSet& english,
                  VoiceSet& voices, std::string& error) {
    const std::string where = "voices.json, language '" + code + "': ";
    static const std::regex languageCode("[a-z]{2,3}");
    // "en" is refused before anything is assigned, because there `english` and `voices` would be
    // the same set.
    if (!std::regex_match(code, languageCode) || code == "en" || !entry.is_object()) {
        error = where + "must be a two- or three-letter code other than en, with an object";
        return false;
    }
    // Only the engine and name of this voice are used; its shape stays at the defaults and is
    // never copied.
    Voice synthesiser;
    if (!readEngine(entry, synthesiser, where, error)) return false;
    voices = english;
    for (auto& [speaker, voice] : voices) {
        voice.engine = synthesiser.engine;
        voice.name = synthesiser.name;
    }
    auto speakers = entry.find("speakers");
    if (speakers == entry.end()) return true;
    if (!speakers->is_object()) {
        error = where + "\"speakers\" must be an object";
        return false;
    }
    for (auto it = speakers->begin(); it != speakers->end(); ++it) {
        // A lookup that does not insert makes a misspelt speaker an error instead of a new voice
        // that English lacks.
        auto voice = voices.find(it.key());
        std::string speakerWhere = where + "speaker '" + it.key() + "': ";
        if (voice == voices.end() || !it.value().is_object()) {
            error = speakerWhere + "not a speaker of \"speakers\" with an object";
            return false;
        }
        if (!readShape(it.value(), voice->second, speakerWhere, error)) return false;
    }
    return true;
}

}  // namespace

// Cents become a ratio as 2^(cents/1200): 700 gives about 1.498 and -1200 gives 0.5. Tempo is not
// passed on, as it is not part of Praat's change.
VoiceChange Voice::change() const {
    return {std::exp2(pitchCents / 1200), formantRatio, rangeRatio};
}

std::string Voice::fingerprint() const {
    std::ostringstream text;
    // Indexed by the enum's value, so the order must follow Voice::Engine.
    const char* engines[] = {"festival", "flite", "pico"};
    text << engines[static_cast<int>(engine)] << '|' << name << '|' << pitchCents << '|'
         << formantRatio << '|' << rangeRatio << '|' << tempo;
    return text.str();
}

bool loadVoices(const std::filesystem::path& file, std::map<std::string, VoiceSet>& voices,
                std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    // Without exceptions a syntax error comes back as a discarded value, tested next.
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
    // This reference stays valid while languages are added below, as inserting into a std::map
    // does not move its other entries.
    VoiceSet& english = voices["en"];
    for (auto it = speakers->begin(); it != speakers->end(); ++it) {
        Voice voice;
        if (!readVoice(it.key(), it.value(), voice, error)) return false;
        english[it.key()] = voice;
    }
    auto languages = doc.find("languages");
    if (languages == doc.end()) return true;
    if (!languages->is_object()) {
        error = file.string() + ": \"languages\" must be an object";
        return false;
    }
    for (auto it = languages->begin(); it != languages->end(); ++it) {
        if (!readLanguage(it.key(), it.value(), voices["en"], voices[it.key()], error))
            return false;
    }
    return true;
}

}  // namespace assetc::sound
