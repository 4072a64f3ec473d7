/*
 * Turns a JSON recipe into a checked Recipe that holds tracks of timed notes, crowds of repeated
 * hits and a list of sox effects. parseRecipe checks the header, then hands each track and crowd
 * entry to its reader; a track's notes are a compact text that goes through parseNotes and
 * parseEvent down to pitchHz. The first check that fails returns false with a message in `error`,
 * and whatever was read before it stays in the output, so use the result only after true.
 */
#include "tools/assetc/sound/Recipe.h"

#include "tools/assetc/sound/Instrument.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace assetc::sound {

namespace {

// Empty pieces between separators are kept, but a trailing separator adds none: "a,,b" gives three
// parts and "a," gives one. Empty text gives no parts.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// Accepts the text only if strtod consumes all of it and the result is finite, so "2x", "inf" and
// "1e999" fail. `value` may be overwritten even then.
bool readNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

// Reads one step, its words parted by spaces. "C4>G4 2 -6" becomes a start of about 261.63 Hz, a
// sweep to about 392 Hz, 2 beats and -6 dB.
bool parseEvent(const std::string& text, NoteEvent& event, std::string& error) {
    std::istringstream in(text);
    std::string pitch, beats, gain, extra;
    in >> pitch >> beats >> gain >> extra;
    if (pitch.empty()) return true;  // an empty step between two commas
    // A missing length fails here because readNumber refuses empty text; a fourth word lands in
    // `extra` and fails too.
    if (!readNumber(beats, event.beats) || event.beats <= 0 || !extra.empty() ||
        (!gain.empty() && !readNumber(gain, event.gainDb))) {
        error = "bad note '" + text + "' (expected: pitch beats [gain dB])";
        return false;
    }
    // A rest keeps its beats but has no pitches, so it still takes up time in the track.
    if (pitch == "r") return true;
    std::vector<std::string> glide = split(pitch, '>');
    // Other part counts fall through to the chord loop, where pitchHz refuses the leftover '>', as
    // in "C4>D4>E4".
    if (glide.size() == 2) {
        double from = 0;
        if (!pitchHz(glide[0], from) || !pitchHz(glide[1], event.sweepToHz)) {
            error = "bad glide '" + pitch + "'";
            return false;
        }
        event.hz.push_back(from);
        return true;
    }
    // A chord such as "C4+E4+G4" puts several pitches in one event, sharing its length and gain.
    for (const std::string& name : split(pitch, '+')) {
        double hz = 0;
        if (!pitchHz(name, hz)) {
            error = "bad pitch '" + name + "' in '" + text + "'";
            return false;
        }
        event.hz.push_back(hz);
    }
    return true;
}

// A whole number for a range check: read as an int, 2^32 + 1 would pass as 1, so a value that
// is not a whole number within the int range reads as INT_MIN, which every check refuses.
int wholeOr(const nlohmann::json& object, const char* key, int fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // The range is compared as a double, before the narrowing `get<int>`. A number written with a
    // fraction, even 2.0, is not an integer to the JSON library and is refused.
    bool fits =
        it->is_number_integer() && it->get<double>() >= INT_MIN && it->get<double>() <= INT_MAX;
    return fits ? it->get<int>() : INT_MIN;
}

bool readTrack(const nlohmann::json& entry, Track& track, std::string& error) {
    track.instrument = entry.value("instrument", "");
    // Checked while parsing because instrumentCommand looks the name up with `at`, which throws on
    // an unknown one.
    if (!isInstrument(track.instrument)) {
        error = "unknown instrument '" + track.instrument + "'";
        return false;
    }
    track.gainDb = entry.value("gain", 0.0);
    track.repeat = wholeOr(entry, "repeat", 1);
    track.atBeats = entry.value("at", 0.0);
    if (track.repeat < 1 || track.repeat > 64 || track.atBeats < 0) {
        error = "a track's repeat must be 1 to 64 and its start not negative";
        return false;
    }
    std::string notes = entry.value("notes", "");
    if (!parseNotes(notes, track.notes, error)) return false;
    // Notes made up of empty steps alone end here; a track of rests passes, since rests are
    // events.
    if (track.notes.empty()) {
        error = "a track without notes";
        return false;
    }
    return true;
}

bool readCrowd(const nlohmann::json& entry, Crowd& crowd, std::string& error) {
    crowd.instrument = entry.value("instrument", "");
    if (!isInstrument(crowd.instrument)) {
        error = "unknown instrument '" + crowd.instrument + "'";
        return false;
    }
    crowd.people = wholeOr(entry, "people", 1);
    crowd.atSeconds = entry.value("at", 0.0);
    crowd.seconds = entry.value("seconds", 1.0);
    crowd.perSecond = entry.value("perSecond", 3.0);
    crowd.hz = entry.value("hz", 1200.0);
    crowd.spread = entry.value("spread", 0.2);
    crowd.noteSeconds = entry.value("noteSeconds", 0.08);
    crowd.fadeOut = entry.value("fadeOut", 0.0);
    crowd.gainDb = entry.value("gain", 0.0);
    crowd.seed = entry.value("seed", 1u);
    // The upper limits are inclusive. A `people` value that wholeOr refused arrives as INT_MIN and
    // fails the first test.
    if (crowd.people < 1 || crowd.people > 64 || crowd.seconds <= 0 || crowd.seconds > 60 ||
        crowd.perSecond <= 0 || crowd.perSecond > 40 || crowd.hz <= 0 || crowd.noteSeconds <= 0 ||
        crowd.spread < 0 || crowd.spread >= 1) {
        error =
            "a crowd needs 1-64 people, 0-60 seconds, 0-40 hits a second, a pitch and a note "
            "length";
        return false;
    }
    return true;
}

}  // namespace

// Takes either a plain frequency, "440", or a note name: a letter in either case, an optional # or
// b, and one octave digit.
bool pitchHz(const std::string& name, double& hz) {
    if (name.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) return readNumber(name, hz) && hz > 0;
    static const int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = semitoneOfLetter[letter - 'A'];
    size_t at = 1;
    if (at < name.size() && name[at] == '#') {
        ++semitone;
        ++at;
    } else if (at < name.size() && name[at] == 'b') {
        --semitone;
        ++at;
    }
    // The octave digit must be the last character, which limits octaves to 0 to 9: "C10" and "C-1"
    // are refused.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return false;
    int octave = name[at] - '0';
    // Semitones from A4, which is 9 above C4. C4 gives 0 + 0 - 9 = -9, about 261.63 Hz.
    // Accidentals may cross the octave: Cb4 gives -10, the same as B3.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    hz = 440.0 * std::pow(2.0, fromA4 / 12.0);
    return true;
}

bool parseNotes(const std::string& text, std::vector<NoteEvent>& notes, std::string& error) {
    for (const std::string& step : split(text, ',')) {
        NoteEvent event;
        if (!parseEvent(step, event, error)) return false;
        // Drops the empty steps, which parseEvent accepts without setting a length.
        if (event.beats > 0) notes.push_back(event);
    }
    return true;
}

bool parseRecipe(const nlohmann::json& doc, Recipe& recipe, std::string& error) {
    // The object test must come first, since `value` throws on any other JSON type.
    if (!doc.is_object() || doc.value("version", 0) != 1) {
        error = "not a version 1 recipe";
        return false;
    }
    recipe.rate = wholeOr(doc, "rate", 44100);
    recipe.bpm = doc.value("bpm", 60.0);
    recipe.loop = doc.value("loop", false);
    if ((recipe.rate != 22050 && recipe.rate != 44100) || recipe.bpm < 20 || recipe.bpm > 400) {
        error = "rate must be 22050 or 44100 and bpm 20 to 400";
        return false;
    }
    for (const auto& entry : doc.value("tracks", nlohmann::json::array())) {
        Track track;
        if (!readTrack(entry, track, error)) return false;
        recipe.tracks.push_back(std::move(track));
    }
    for (const auto& entry : doc.value("crowds", nlohmann::json::array())) {
        Crowd crowd;
        if (!readCrowd(entry, crowd, error)) return false;
        recipe.crowds.push_back(crowd);
    }
    if (recipe.tracks.empty() && recipe.crowds.empty()) {
        error = "a recipe needs tracks or crowds";
        return false;
    }
    for (const auto& effect : doc.value("effects", nlohmann::json::array())) {
        if (!effect.is_string() && !effect.is_number()) {
            error = "effects are sox words and numbers";
            return false;
        }
        // Strings are taken with `get` because `dump` would leave their JSON quotes on; for a
        // number, `dump` gives the plain text, so 0.5 becomes "0.5".
        recipe.effects.push_back(effect.is_string() ? effect.get<std::string>() : effect.dump());
    }
    return true;
}

}  // namespace assetc::sound
