/*
 * Turns a recipe into a finished WAV in two stages. Tracks and crowds are first laid out as a
 * score: a table of distinct notes, and a list of when and how loud each one sounds. Sox then
 * synthesises each distinct note into the scratch folder, the samples are read back and summed in
 * memory, and the mix passes through sox again for effects, level and 16-bit output. Note keys tie
 * the stages together, so mixing can start only once each placed key has its samples.
 */
#include "tools/assetc/sound/RecipeRenderer.h"

#include "tools/assetc/sound/Instrument.h"
#include "tools/assetc/sound/SoundTools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>

namespace assetc::sound {

namespace {

// One playing of a note. The key finds the samples, so a note struck a hundred times costs one
// synthesis and a hundred additions into the mix.
struct Placement {
    std::string key;
    double startSeconds;
    double gain;  // linear
};

// The notes are held by key, which merges equal requests; the placements keep one entry per
// playing.
struct Score {
    std::map<std::string, NoteRequest> notes;
    std::vector<Placement> placements;
    double lengthSeconds = 0;  // where the music ends (the loop point of a looping recipe)
};

// Amplitude ratio, hence the 20: 0 dB gives 1, -6 dB about 0.5, +20 dB gives 10.
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

// Small fixed generator, so a crowd claps the same way on every machine and every build.
class Dice {
public:
    // The seed is stepped once here, so even seed 0 does not begin at state 0. The arithmetic is
    // unsigned and wraps by definition.
    explicit Dice(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    double next() {  // [0, 1)
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits over 2^53: a double holds 53 bits exactly, so the result cannot round up
        // to 1.
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    uint64_t state_;
};

// The key has to be taken before the note is moved from. emplace leaves an existing entry alone,
// so a repeated note is stored once and placed again.
void place(Score& score, NoteRequest note, double start, double gain) {
    std::string key = note.key();
    score.notes.emplace(key, std::move(note));
    score.placements.push_back({key, start, gain});
}

// Walks the notes with a running clock in seconds. At 0.5 seconds per beat, a track with atBeats 4
// starts at 2 s and a note of 1.5 beats moves the clock on by 0.75 s.
void scoreTrack(const Track& track, double secondsPerBeat, Score& score) {
    double t = track.atBeats * secondsPerBeat;
    for (int r = 0; r < track.repeat; ++r) {
        for (const NoteEvent& event : track.notes) {
            double length = event.beats * secondsPerBeat;
            if (!event.hz.empty()) {
                // Gains in dB add up where linear ones multiply: a track at -6 and a note at -3
                // play at -9 dB, about 0.35.
                place(score, {track.instrument, event.hz, event.sweepToHz, length}, t,
                      fromDb(track.gainDb + event.gainDb));
            }
            // Stands outside the test above because a rest makes no placement but still takes its
            // time.
            t += length;
        }
    }
    // The part that ends last sets the length. Closing rests count, so a loop can end on a written
    // silence.
    score.lengthSeconds = std::max(score.lengthSeconds, t);
}

// Each person gets a separate generator and so a rhythm of their own. The draws come in a fixed
// order (first hit, then pitch, gain and gap for each hit); changing it alters how existing crowds
// sound.
void scoreCrowd(const Crowd& crowd, Score& score) {
    // A handful of pitch variants sound as varied as a new one per hit, for far fewer syntheses.
    constexpr int kVariants = 5;
    double end = crowd.atSeconds + crowd.seconds;
    for (int person = 0; person < crowd.people; ++person) {
        // Crowd seed 2 and person 3 give 2003, so the people of one crowd do not clap in step.
        Dice dice(crowd.seed * 1000u + static_cast<unsigned>(person));
        double period = 1.0 / crowd.perSecond;
        // The first hit falls at random within one period, and later gaps are 0.75 to 1.25
        // periods: at 3 hits per second, about 0.25 to 0.42 s.
        for (double t = crowd.atSeconds + dice.next() * period; t < end;
             t += period * (0.75 + 0.5 * dice.next())) {
            int variant = static_cast<int>(dice.next() * kVariants);
            // The variants 0 to 4 spread evenly from hz * (1 - spread) to hz * (1 + spread): 1200
            // Hz with spread 0.2 gives 960, 1080, 1200, 1320 and 1440.
            double hz =
                crowd.hz * (1.0 - crowd.spread + 2.0 * crowd.spread * variant / (kVariants - 1));
            double gain = fromDb(crowd.gainDb) * (0.6 + 0.4 * dice.next());
            double fadeStart = end - crowd.fadeOut;
            // Falls in a straight line from full gain at fadeStart towards 0.15 at the end;
            // halfway through it is 0.575.
            if (crowd.fadeOut > 0 && t > fadeStart)
                gain *= 1.0 - 0.85 * (t - fadeStart) / crowd.fadeOut;
            place(score, {crowd.instrument, {hz}, 0, crowd.noteSeconds}, t, gain);
        }
    }
    score.lengthSeconds = std::max(score.lengthSeconds, end);
}

// Opening at the end makes tellg give the file size; 400 bytes become 100 samples.
bool readRaw(const std::filesystem::path& file, std::vector<float>& samples) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamsize bytes = in.tellg();
    samples.resize(static_cast<size_t>(bytes) / sizeof(float));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(samples.data()), bytes));
}

// The file has no header, so whoever reads it must be told its rate and sample format, as the sox
// command in renderRecipe does.
bool writeRaw(const std::filesystem::path& file, const std::vector<float>& samples, int copies) {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < copies; ++i) {
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(float)));
    }
    return static_cast<bool>(out);
}

// Each note is scaled to a peak of 1, so the recipe's gains alone set the balance.
void normalise(std::vector<float>& samples, float peakWanted) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence stays as it is; scaling it would divide by zero.
    if (peak <= 0) return;
    for (float& s : samples) s *= peakWanted / peak;
}

bool synthesiseNotes(const Score& score, int rate, const std::string& soundName,
                     const std::filesystem::path& scratch,
                     std::map<std::string, std::vector<float>>& sounds, std::string& error) {
    int index = 0;
    for (const auto& [key, note] : score.notes) {
        // Files are numbered rather than named by key, so a key need not be a valid file name.
        std::filesystem::path raw = scratch / ("note" + std::to_string(index++) + ".raw");
        if (!runTool(instrumentCommand(note, rate, raw), soundName, error)) return false;
        std::vector<float> samples;
        if (!readRaw(raw, samples) || samples.empty()) {
            error = soundName + ": sox made no samples for a " + note.instrument + " note";
            return false;
        }
        normalise(samples, 1.0f);
        sounds[key] = std::move(samples);
    }
    return true;
}

std::vector<float> mix(const Score& score, const std::map<std::string, std::vector<float>>& sounds,
                       int rate, bool loop) {
    size_t loopLength = static_cast<size_t>(std::llround(score.lengthSeconds * rate));
    size_t length = loopLength;
    // A one-shot grows until its last note has rung out. A loop keeps its exact length, or it
    // would come round late.
    if (!loop) {
        for (const Placement& p : score.placements) {
            size_t start = static_cast<size_t>(std::llround(p.startSeconds * rate));
            length = std::max(length, start + sounds.at(p.key).size());
        }
    }
    // At least one sample, so the modulo below never divides by zero.
    std::vector<float> out(std::max<size_t>(length, 1), 0.0f);
    for (const Placement& p : score.placements) {
        const std::vector<float>& samples = sounds.at(p.key);
        size_t start = static_cast<size_t>(std::llround(p.startSeconds * rate));
        for (size_t i = 0; i < samples.size(); ++i) {
            size_t at = start + i;
            if (loop) at %= out.size();  // a note ringing past the loop point rings into its start
            out[at] += static_cast<float>(samples[i] * p.gain);
        }
    }
    // Headroom for the effects; the final gain brings the level back up.
    normalise(out, 0.5f);
    return out;
}

}  // namespace

bool renderRecipe(const Recipe& recipe, const std::string& soundName,
                  const std::filesystem::path& scratch, const std::filesystem::path& wavOut,
                  double& seconds, std::string& error) {
    Score score;
    for (const Track& track : recipe.tracks) scoreTrack(track, recipe.secondsPerBeat(), score);
    for (const Crowd& crowd : recipe.crowds) scoreCrowd(crowd, score);
    // Catches a recipe without notes, or with rests alone, before any tool is run.
    if (score.placements.empty() || score.lengthSeconds <= 0) {
        error = soundName + ": the recipe plays no note";
        return false;
    }
    std::map<std::string, std::vector<float>> sounds;
    if (!synthesiseNotes(score, recipe.rate, soundName, scratch, sounds, error)) return false;
    std::vector<float> samples = mix(score, sounds, recipe.rate, recipe.loop);

    // A loop goes through the effects twice over and keeps the second pass, so reverb and echo
    // tails from its end carry on into its start as they will when it plays round.
    std::filesystem::path raw = scratch / "mix.raw";
    if (!writeRaw(raw, samples, recipe.loop ? 2 : 1)) {
        error = soundName + ": cannot write " + raw.string();
        return false;
    }
    // Options before the raw file describe the input, 32-bit float mono; the second -b sets the
    // output to 16 bits. Effects must follow the output name.
    std::vector<std::string> argv = {"sox", "-t",         "raw", "-r", std::to_string(recipe.rate),
                                     "-e",  "float",      "-b",  "32", "-c",
                                     "1",   raw.string(), "-b",  "16", wavOut.string()};
    argv.insert(argv.end(), recipe.effects.begin(), recipe.effects.end());
    if (recipe.loop) {
        // trim takes a start and a length, here both one loop in samples: with 441000 samples it
        // skips the first 441000 and keeps the next 441000. It has to follow the recipe's effects
        // so that their tails are already in the second pass.
        std::string loopSamples = std::to_string(samples.size()) + "s";
        argv.insert(argv.end(), {"trim", loopSamples, loopSamples});
    }
    // Comes last so that the level is measured on what is kept, after effects and trimming.
    argv.insert(argv.end(), {"gain", "-n", "-3"});
    if (!runTool(argv, soundName, error)) return false;

    AudioStats stats;
    if (!readAudioStats(wavOut, soundName, stats, error) || !checkAudible(stats, soundName, error))
        return false;
    seconds = stats.seconds;
    return true;
}

}  // namespace assetc::sound
