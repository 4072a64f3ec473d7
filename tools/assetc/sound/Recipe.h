#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace assetc::sound {

// One step of a track: a note, a chord, a sweep or a rest, lasting `beats`.
struct NoteEvent {
    std::vector<double> hz;  // empty: a rest; several: a chord
    double sweepToHz = 0;    // > 0: the (single) tone glides to this frequency
    double beats = 0;
    double gainDb = 0;
};

// A line of notes played by one instrument, optionally repeated, starting `atBeats` in.
struct Track {
    std::string instrument;
    double gainDb = 0;
    int repeat = 1;
    double atBeats = 0;
    std::vector<NoteEvent> notes;
};

// A crowd of people clapping (or chirping...) at their own loose pace, for applause and birds.
struct Crowd {
    std::string instrument;
    int people = 1;
    double atSeconds = 0;
    double seconds = 1;
    double perSecond = 3;  // hits per person per second
    double hz = 1200;      // the instrument's pitch, varied a little per hit
    double spread = 0.2;   // how far a hit's pitch strays, as a fraction of hz
    double noteSeconds = 0.08;
    double fadeOut = 0;  // the last seconds thin out to quiet
    double gainDb = 0;
    unsigned seed = 1;
};

// A tune or effect: what the recipe files under recipes/ hold (see the README there).
struct Recipe {
    int rate = 44100;
    double bpm = 60;  // 60: a beat is a second, handy for effects
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Crowd> crowds;
    std::vector<std::string> effects;  // sox effects for the whole mix, before normalising

    double secondsPerBeat() const { return 60.0 / bpm; }
};

bool parseRecipe(const nlohmann::json& doc, Recipe& recipe, std::string& error);

// "C5 1, E5+G5 0.5 -3, r 1, 600>1200 0.2": pitch (note name, Hz, chord with +, glide with >,
// r for a rest), length in beats, optional gain in dB.
bool parseNotes(const std::string& text, std::vector<NoteEvent>& notes, std::string& error);

// Scientific pitch notation (A4 = 440 Hz, sharps # and flats b) or a plain number of Hz.
bool pitchHz(const std::string& name, double& hz);

}  // namespace assetc::sound
