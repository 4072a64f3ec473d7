/*
 * Speaks one line into a WAV: the text goes to a file, festival or flite reads it aloud, and sox
 * trims, tunes and levels the result. If the line outlasts its time limit, the untouched raw
 * speech is shaped once more at a faster tempo and measured again. A line that would need too much
 * speed-up is refused with a request to shorten the text.
 */
#include "tools/assetc/sound/SpeechRenderer.h"

#include "tools/assetc/sound/SoundTools.h"

#include <fstream>
#include <sstream>

namespace assetc::sound {

namespace {

// More speed-up than this starts to sound hurried to a small child.
constexpr double kMaxFitSpeedUp = 1.3;

// Stream formatting drops trailing zeros: 1.2 stays "1.2", where std::to_string would give
// "1.200000".
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

bool synthesise(const SpokenLine& line, const Voice& voice, const std::filesystem::path& textFile,
                const std::filesystem::path& rawWav, std::string& error) {
    std::vector<std::string> argv;
    if (voice.engine == Voice::Engine::Festival) {
        // The voice name is a checked plain identifier (VoiceTable), so the expression is fixed.
        argv = {"text2wave", "-eval",         "(" + voice.name + ")",
                "-o",        rawWav.string(), textFile.string()};
    } else {
        argv = {"flite", "-voice", voice.name, "-f", textFile.string(), "-o", rawWav.string()};
    }
    return runTool(argv, line.file, error);
}

// Leaves rawWav as it was, so it can be called again with another tempo.
bool shape(const SpokenLine& line, const Voice& voice, double tempo,
           const std::filesystem::path& rawWav, const std::filesystem::path& wavOut,
           std::string& error) {
    // The silence effect as used here trims only the start, so the sound is reversed to trim its
    // end in the same way and then turned back.
    std::vector<std::string> argv = {"sox", rawWav.string(), "-r", "22050", "-c", "1", "-b", "16",
                                     wavOut.string(),
                                     // Cut the silence the synthesisers put around a sentence, so
                                     // the line starts when the character opens its mouth.
                                     "silence", "1", "0.02", "0.5%", "reverse", "silence", "1",
                                     "0.02", "0.5%", "reverse", "highpass", "70"};
    // Zero cents and a tempo of 1 would change nothing, so those effects are left out.
    if (voice.pitchCents != 0) {
        argv.insert(argv.end(), {"pitch", number(voice.pitchCents)});
    }
    if (tempo != 1.0) {
        argv.insert(argv.end(), {"tempo", "-s", number(tempo)});
    }
    // The padding follows the trimming, which would cut it off again, and the tempo change, so its
    // 0.11 s are not shortened. It counts towards the measured length.
    argv.insert(argv.end(), {"pad", "0.03", "0.08", "gain", "-n", "-3"});
    return runTool(argv, line.file, error);
}

}  // namespace

bool renderSpeech(const SpokenLine& line, const Voice& voice, const std::filesystem::path& scratch,
                  const std::filesystem::path& wavOut, double& seconds, std::string& error) {
    // The text goes to the synthesiser in a file, never through a command line.
    std::filesystem::path textFile = scratch / "line.txt";
    {
        // The inner scope closes the file, so the text is fully written before the synthesiser
        // opens it.
        std::ofstream out(textFile);
        out << line.text << "\n";
        if (!out) {
            error = line.file + ": cannot write " + textFile.string();
            return false;
        }
    }
    std::filesystem::path rawWav = scratch / "spoken.wav";
    if (!synthesise(line, voice, textFile, rawWav, error)) return false;
    if (!shape(line, voice, voice.tempo, rawWav, wavOut, error)) return false;

    AudioStats stats;
    if (!readAudioStats(wavOut, line.file, stats, error)) return false;
    // A maxSeconds of zero means the line has no limit.
    if (line.maxSeconds > 0 && stats.seconds > line.maxSeconds) {
        // Two percent extra to land inside the limit: 4.4 s of speech for 4 s gives 1.1 * 1.02 =
        // 1.122. With that margin, a 4 s limit takes lines of up to about 5.09 s.
        double speedUp = stats.seconds / line.maxSeconds * 1.02;
        if (speedUp > kMaxFitSpeedUp) {
            error = line.file + ": the line lasts " + formatSeconds(stats.seconds) +
                    " but the scene leaves " + formatSeconds(line.maxSeconds) +
                    "; shorten its text in script.tsv (row " + std::to_string(line.row) + ")";
            return false;
        }
        // Starts from the raw speech again, so the speed-up multiplies the voice's own tempo: 0.9
        // and 1.122 make about 1.01.
        if (!shape(line, voice, voice.tempo * speedUp, rawWav, wavOut, error)) return false;
        if (!readAudioStats(wavOut, line.file, stats, error)) return false;
        // The new length is measured rather than assumed, since the padding does not shrink with
        // the tempo.
        if (stats.seconds > line.maxSeconds) {
            error = line.file + ": still " + formatSeconds(stats.seconds) +
                    " after speeding up, the scene leaves " + formatSeconds(line.maxSeconds);
            return false;
        }
    }
    if (!checkAudible(stats, line.file, error)) return false;
    // Set only on success; on a failure the caller's value is left alone.
    seconds = stats.seconds;
    return true;
}

}  // namespace assetc::sound
