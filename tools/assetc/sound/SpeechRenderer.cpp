/*
 * Renders one script line to a WAV by driving a speech synthesiser and sox through files in the
 * scratch folder. renderSpeech has the phrases spoken once, then calls voiceLine up to four times,
 * each time joining the same phrase files with other pauses or another tempo and measuring what
 * came out. The measured length, not an estimate, decides whether a take fits. Phrases, raw WAVs
 * and trimmed WAVs are parallel lists matched by index. File names in the scratch folder are
 * fixed, so two lines must not be rendered in the same folder at once.
 */
#include "tools/assetc/sound/SpeechRenderer.h"

#include "tools/assetc/sound/Phrases.h"
#include "tools/assetc/sound/SoundTools.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace assetc::sound {

namespace {

// Phrases and silences are both written at this rate, in mono, because sox refuses to concatenate
// inputs whose rates or channel counts differ.
constexpr const char* kRate = "22050";

// Stream formatting drops trailing zeros and keeps six significant digits, so 1.0 becomes "1" and
// 0.35 stays "0.35".
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A Scheme string literal of `text`: only the quote and the backslash need escaping.
std::string schemeString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// festival loads its voice once for all the phrases of a line: the load is most of its time.
bool synthesiseWithFestival(const std::string& soundName, const Voice& voice,
                            const std::vector<Phrase>& phrases,
                            const std::vector<std::filesystem::path>& rawWavs,
                            const std::filesystem::path& scratch, std::string& error) {
    // The script selects the voice, then has one save expression per phrase, each writing to the
    // raw WAV of the same index. The inner block closes the file before festival starts, so it
    // reads a complete script.
    std::filesystem::path script = scratch / "speak.scm";
    {
        std::ofstream out(script);
        // The voice name is a checked plain identifier (VoiceTable).
        out << "(" << voice.name << ")\n";
        for (size_t i = 0; i < phrases.size(); ++i) {
            out << "(utt.save.wave (utt.synth (Utterance Text " << schemeString(phrases[i].text)
                << ")) " << schemeString(rawWavs[i].string()) << " 'riff)\n";
        }
        if (!out) {
            error = soundName + ": cannot write " + script.string();
            return false;
        }
    }
    return runTool({"festival", "-b", script.string()}, soundName, error);
}

bool synthesiseWithFlite(const std::string& soundName, const Voice& voice,
                         const std::vector<Phrase>& phrases,
                         const std::vector<std::filesystem::path>& rawWavs,
                         const std::filesystem::path& scratch, std::string& error) {
    for (size_t i = 0; i < phrases.size(); ++i) {
        // The text goes to the synthesiser in a file, never through a command line.
        std::filesystem::path textFile = scratch / ("phrase" + std::to_string(i) + ".txt");
        std::ofstream out(textFile);
        out << phrases[i].text << "\n";
        // Closing before the check makes a failed flush show up in the stream state, and flite
        // then finds the whole text on disk.
        out.close();
        if (!out) {
            error = soundName + ": cannot write " + textFile.string();
            return false;
        }
        if (!runTool(
                {"flite", "-voice", voice.name, "-f", textFile.string(), "-o", rawWavs[i].string()},
                soundName, error))
            return false;
    }
    return true;
}

// pico2wave takes its text only as an argument (no file): one argument after "--", no shell.
bool synthesiseWithPico(const std::string& soundName, const Voice& voice,
                        const std::vector<Phrase>& phrases,
                        const std::vector<std::filesystem::path>& rawWavs, std::string& error) {
    for (size_t i = 0; i < phrases.size(); ++i) {
        // The "--" ends the options, so a phrase that begins with a dash is still taken as text.
        // For this engine the voice's name is passed as the language.
        if (!runTool(
                {"pico2wave", "-l", voice.name, "-w", rawWavs[i].string(), "--", phrases[i].text},
                soundName, error))
            return false;
    }
    return true;
}

// Each phrase spoken and cut to the moment the character opens and closes its mouth.
bool speakPhrases(const std::string& soundName, const Voice& voice,
                  const std::vector<Phrase>& phrases, const std::filesystem::path& scratch,
                  std::vector<std::filesystem::path>& phraseWavs, std::string& error) {
    // `phraseWavs` must come in empty: the paths are appended here but read by phrase index
    // further down.
    std::vector<std::filesystem::path> rawWavs;
    for (size_t i = 0; i < phrases.size(); ++i) {
        std::string stem = "phrase" + std::to_string(i);
        rawWavs.push_back(scratch / (stem + "-raw.wav"));
        phraseWavs.push_back(scratch / (stem + ".wav"));
    }
    bool spoken = false;
    switch (voice.engine) {
        case Voice::Engine::Festival:
            spoken = synthesiseWithFestival(soundName, voice, phrases, rawWavs, scratch, error);
            break;
        case Voice::Engine::Flite:
            spoken = synthesiseWithFlite(soundName, voice, phrases, rawWavs, scratch, error);
            break;
        case Voice::Engine::Pico:
            spoken = synthesiseWithPico(soundName, voice, phrases, rawWavs, error);
            break;
    }
    if (!spoken) return false;
    for (size_t i = 0; i < phrases.size(); ++i) {
        // Pico speaks at full scale, where the high-pass filter would clip.
        std::string inputVolume = voice.engine == Voice::Engine::Pico ? "0.5" : "1";
        // The silence effect trims just the start, up to the first 0.02 s above 0.5% of full
        // scale. Reversing, trimming again and reversing back cuts the end the same way, while
        // quiet stretches inside the phrase stay. The high-pass at 70 Hz then removes rumble. The
        // format options bring the engines' differing outputs to one rate, width and channel count
        // for the join.
        if (!runTool({"sox",
                      "-v",
                      inputVolume,
                      rawWavs[i].string(),
                      "-r",
                      kRate,
                      "-c",
                      "1",
                      "-b",
                      "16",
                      phraseWavs[i].string(),
                      "silence",
                      "1",
                      "0.02",
                      "0.5%",
                      "reverse",
                      "silence",
                      "1",
                      "0.02",
                      "0.5%",
                      "reverse",
                      "highpass",
                      "70"},
                     soundName, error))
            return false;
    }
    return true;
}

bool writeSilence(const std::filesystem::path& file, double seconds, const std::string& soundName,
                  std::string& error) {
    return runTool({"sox", "-n", "-r", kRate, "-c", "1", "-b", "16", file.string(), "trim", "0",
                    number(seconds)},
                   soundName, error);
}

// The phrases end to end with `pauseScale` times a reader's pauses between them.
bool joinPhrases(const std::string& soundName, const std::vector<Phrase>& phrases,
                 const std::vector<std::filesystem::path>& phraseWavs, double pauseScale,
                 const std::filesystem::path& scratch, const std::filesystem::path& joined,
                 std::string& error) {
    std::vector<std::string> argv = {"sox"};
    // The map lives for one call, so a later call with another `pauseScale` writes the silences
    // anew over the old files instead of reusing the wrong length.
    std::map<Phrase::Pause, std::filesystem::path> silences;  // one file per kind of pause
    for (size_t i = 0; i < phrases.size(); ++i) {
        argv.push_back(phraseWavs[i].string());
        double pause = pauseSeconds(phrases[i].pause) * pauseScale;
        // With a scale of 0 this skips all the pauses, leaving the phrases back to back; it also
        // spares sox a silence of next to no samples.
        if (pause <= 0.005) continue;
        // try_emplace reports `fresh` for the first pause of a kind, which is when its file is
        // written. Later pauses of that kind name the same file again in the sox command.
        auto [silence, fresh] = silences.try_emplace(
            phrases[i].pause,
            scratch / ("pause" + std::to_string(static_cast<int>(phrases[i].pause)) + ".wav"));
        if (fresh && !writeSilence(silence->second, pause, soundName, error)) return false;
        argv.push_back(silence->second.string());
    }
    // Headroom for the voice change; the normaliser sets the level.
    argv.insert(argv.end(), {joined.string(), "gain", "-n", "-6"});
    return runTool(argv, soundName, error);
}

// Changes the pace without the pitch; "-s" picks sox's settings for speech. The padding comes
// after the tempo, so its 0.03 s and 0.08 s are not scaled: 0.11 s of the result stays fixed
// however fast the line is spoken.
bool applyTempo(const std::string& soundName, double tempo, const std::filesystem::path& in,
                const std::filesystem::path& out, std::string& error) {
    std::vector<std::string> argv = {"sox", in.string(), out.string()};
    if (tempo != 1.0) argv.insert(argv.end(), {"tempo", "-s", number(tempo)});
    argv.insert(argv.end(), {"pad", "0.03", "0.08", "gain", "-n", "-3"});
    return runTool(argv, soundName, error);
}

// The joined phrases in the character's voice, at the character's tempo times `speedUp`.
bool voiceLine(const SpokenLine& line, const Voice& voice, const std::vector<Phrase>& phrases,
               const std::vector<std::filesystem::path>& phraseWavs, double pauseScale,
               double speedUp, const std::filesystem::path& scratch,
               const std::filesystem::path& wavOut, double& seconds, std::string& error) {
    std::filesystem::path joined = scratch / "joined.wav";
    std::filesystem::path changed = scratch / "changed.wav";
    if (!joinPhrases(line.file, phrases, phraseWavs, pauseScale, scratch, joined, error))
        return false;
    // A voice without a change skips the extra processing by pointing `changed` at the joined
    // file; nothing is copied.
    VoiceChange change = voice.change();
    if (change.isNone()) {
        changed = joined;
    } else if (!changeVoice(joined, changed, change, scratch, line.file, error)) {
        return false;
    }
    if (!applyTempo(line.file, voice.tempo * speedUp, changed, wavOut, error)) return false;
    // The length is read from the finished file, so it includes the padding and whatever the voice
    // change did to it. `seconds` is set just when all steps succeed.
    AudioStats stats;
    if (!readAudioStats(wavOut, line.file, stats, error)) return false;
    seconds = stats.seconds;
    return true;
}

std::string tooLong(const SpokenLine& line, double seconds) {
    return line.file + ": the line lasts " + formatSeconds(seconds) + " but the scene leaves " +
           formatSeconds(line.maxSeconds) + "; shorten its text in script.tsv (row " +
           std::to_string(line.row) + ")";
}

}  // namespace

// On success `wavOut` holds the take that `seconds` describes, since each voiceLine call
// overwrites the one before. After a failure it may hold a take that is too long.
bool renderSpeech(const SpokenLine& line, const Voice& voice, const std::filesystem::path& scratch,
                  const std::filesystem::path& wavOut, double& seconds, std::string& error) {
    std::vector<Phrase> phrases = splitPhrases(line.text);
    std::vector<std::filesystem::path> phraseWavs;
    if (!speakPhrases(line.file, voice, phrases, scratch, phraseWavs, error)) return false;
    double full = 0;
    if (!voiceLine(line, voice, phrases, phraseWavs, 1.0, 1.0, scratch, wavOut, full, error))
        return false;
    seconds = full;
    // A limit of zero or less means the line may last as long as it likes.
    if (line.maxSeconds <= 0 || full <= line.maxSeconds) return true;

    // Pauses go first: the words keep their pace as long as the scene's time allows.
    double bare = 0;
    if (!voiceLine(line, voice, phrases, phraseWavs, 0.0, 1.0, scratch, wavOut, bare, error))
        return false;
    seconds = bare;
    if (bare < line.maxSeconds && full > bare) {
        // Length grows about linearly with the pause scale, so two measured takes give the scale
        // for 99% of the limit. With full 6.0 s, bare 5.0 s and a limit of 5.5 s it is (5.445 -
        // 5.0) / 1.0 = 0.445. A bare take of 5.48 s would give a negative scale, which the clamp
        // turns into no pauses. The condition above keeps the divisor positive.
        double scale = std::clamp((line.maxSeconds * 0.99 - bare) / (full - bare), 0.0, 1.0);
        if (!voiceLine(line, voice, phrases, phraseWavs, scale, 1.0, scratch, wavOut, seconds,
                       error))
            return false;
        if (seconds <= line.maxSeconds) return true;
    }
    // The extra 2% makes up for the padding that tempo cannot shorten. A bare 6.0 s against 5.5 s
    // gives 1.113: the 5.89 s of speech shrink to about 5.29 s, and with 0.11 s of padding the
    // line lasts 5.40 s. The plain ratio 1.091 would end at about 5.51 s, just over.
    double speedUp = bare / line.maxSeconds * 1.02;
    if (speedUp > line.maxSpeedUp) {
        error = tooLong(line, bare);
        return false;
    }
    if (!voiceLine(line, voice, phrases, phraseWavs, 0.0, speedUp, scratch, wavOut, seconds, error))
        return false;
    // The tempo effect works in segments and need not hit the ratio exactly, so the result is
    // measured against the limit again.
    if (seconds > line.maxSeconds) {
        error = line.file + ": still " + formatSeconds(seconds) +
                " after speeding up, the scene leaves " + formatSeconds(line.maxSeconds);
        return false;
    }
    return true;
}

}  // namespace assetc::sound
