#include "tools/assetc/sound/Instrument.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace assetc::sound {

namespace {

// One sine-like partial of an instrument: a wave at a multiple of the note's pitch, weighted.
struct Partial {
    const char* wave;
    double ratio;
    double weight;
};

// An instrument is a few partials per pitch, a shaping chain and an envelope. The envelope is
// sox's fade: attack, then a fade-out of `release` (or, for struck sounds, the whole note).
struct InstrumentSpec {
    std::vector<Partial> partials;
    double attack;
    double release;
    bool struck;                       // decays from the first moment, like a bell or a clap
    const char* fadeShape;             // sox fade type
    std::vector<std::string> shaping;  // sox effects after the oscillators
};

const std::map<std::string, InstrumentSpec>& instruments() {
    static const std::map<std::string, InstrumentSpec> table = {
        // Warm music-box bell: the tunes' melody.
        {"bell",
         {{{"sine", 1, 0.62}, {"sine", 2.0, 0.22}, {"sine", 3.01, 0.1}, {"sine", 4.2, 0.06}},
          0.003,
          0.7,
          true,
          "l",
          {"lowpass", "6000"}}},
        // Wooden, round and short: bouncy accompaniment and friendly effects.
        {"marimba",
         {{{"sine", 1, 0.8}, {"sine", 4.0, 0.14}, {"sine", 10.0, 0.06}},
          0.002,
          0.25,
          true,
          "l",
          {}}},
        // Plucked string (sox's own Karplus-Strong).
        {"pluck", {{{"pluck", 1, 1.0}}, 0.002, 0.4, true, "l", {"lowpass", "5000"}}},
        // Soft breathy lead that holds its note.
        {"flute",
         {{{"triangle", 1, 0.75}, {"sine", 2.0, 0.18}, {"sine", 3.0, 0.07}},
          0.04,
          0.12,
          false,
          "q",
          {"lowpass", "3500", "tremolo", "5.5", "12"}}},
        // Round low notes.
        {"bass",
         {{{"sine", 1, 0.7}, {"triangle", 1, 0.2}, {"sine", 2.0, 0.1}},
          0.01,
          0.12,
          false,
          "h",
          {"lowpass", "1200"}}},
        // A slow, soft chord bed.
        {"pad",
         {{{"sine", 1, 0.6}, {"triangle", 1, 0.25}, {"sine", 2.0, 0.15}},
          0.25,
          0.5,
          false,
          "h",
          {"lowpass", "2500"}}},
        // Brassy, for fanfares: bright but filtered so it never rasps.
        {"horn",
         {{{"sawtooth", 1, 0.55}, {"sine", 1, 0.3}, {"sine", 2.0, 0.15}},
          0.03,
          0.15,
          false,
          "q",
          {"sinc", "-3000", "lowpass", "2500"}}},
        // Soft kick drum.
        {"kick", {{{"sine", 1, 1.0}}, 0.002, 0.15, true, "l", {"lowpass", "400"}}},
        // Gentle hi-hat tick.
        {"hat",
         {{{"whitenoise", 1, 1.0}},
          0.001,
          0.04,
          true,
          "l",
          {"highpass", "6000", "lowpass", "11000"}}},
        // One hand clap; its pitch is the centre of the noise band.
        {"clap",
         {{{"pinknoise", 1, 1.0}},
          0.001,
          0.05,
          true,
          "l",
          {"bandpass", "{hz}", "1.2q", "highpass", "500"}}},
        // Bird tweet or any quick tonal glide.
        {"chirp", {{{"sine", 1, 0.85}, {"sine", 2.0, 0.15}}, 0.004, 0.02, false, "h", {}}},
        // A small child's sob: a voiced glide through vowel formants, wobbling.
        {"sob",
         {{{"sawtooth", 1, 0.7}, {"triangle", 1, 0.3}},
          0.06,
          0.2,
          false,
          "h",
          {"sinc", "-2400", "equalizer", "850", "1.5q", "8", "equalizer", "1300", "2q", "5",
           "tremolo", "7", "30"}}},
        // Breath and wind: soft filtered noise.
        {"breeze",
         {{{"pinknoise", 1, 1.0}}, 0.3, 0.5, false, "h", {"lowpass", "{hz}", "highpass", "120"}}},
    };
    return table;
}

std::string number(double value) {
    std::ostringstream text;
    text.precision(6);
    text << value;
    return text.str();
}

}  // namespace

std::string NoteRequest::key() const {
    std::ostringstream text;
    text.precision(8);
    text << instrument << '|' << sweepToHz << '|' << seconds;
    for (double f : hz) text << '|' << f;
    return text.str();
}

bool isInstrument(const std::string& name) { return instruments().count(name) == 1; }

std::vector<std::string> instrumentCommand(const NoteRequest& note, int rate,
                                           const std::filesystem::path& rawOut) {
    const InstrumentSpec& spec = instruments().at(note.instrument);
    double total = note.seconds + spec.release;
    size_t channels = spec.partials.size() * note.hz.size();
    // Notes are made at 44.1 kHz at least, then resampled: sox's sawtooth and triangle are not
    // band-limited and fold harsh overtones back down at lower rates, and it plucks only there.
    int synthRate = std::max(rate, 44100);

    // Each partial of each pitch is one synthesised channel; remix weighs them into one.
    std::vector<std::string> argv = {"sox",
                                     "-r",
                                     std::to_string(synthRate),
                                     "-c",
                                     std::to_string(channels),
                                     "-n",
                                     "-t",
                                     "raw",
                                     "-e",
                                     "float",
                                     "-b",
                                     "32",
                                     "-c",
                                     "1",
                                     "-r",
                                     std::to_string(rate),
                                     rawOut.string(),
                                     "synth",
                                     number(total)};
    std::string weights;
    size_t channel = 1;
    for (double hz : note.hz) {
        for (const Partial& partial : spec.partials) {
            argv.push_back(partial.wave);
            std::string tone = number(hz * partial.ratio);
            // Linear glide: sox's exponential one breaks down on sawtooth and triangle waves.
            if (note.sweepToHz > 0) tone += ":" + number(note.sweepToHz * partial.ratio);
            argv.push_back(tone);
            if (!weights.empty()) weights += ",";
            weights += std::to_string(channel++) + "v" + number(partial.weight / note.hz.size());
        }
    }
    // Headroom: synth makes full-scale waves and the shaping may boost them.
    argv.insert(argv.end(), {"remix", weights, "gain", "-12"});
    for (const std::string& word : spec.shaping) {
        argv.push_back(word == "{hz}" ? number(note.hz.front()) : word);
    }
    double attack = spec.attack;
    double fadeOut = spec.struck ? total - attack : spec.release;
    if (attack + fadeOut > total) {  // a very short note: share its length between the two
        attack = total * attack / (attack + fadeOut);
        fadeOut = total - attack;
    }
    argv.insert(argv.end(),
                {"fade", spec.fadeShape, number(attack), number(total), number(fadeOut)});
    return argv;
}

}  // namespace assetc::sound
