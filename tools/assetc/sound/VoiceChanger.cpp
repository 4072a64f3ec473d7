#include "tools/assetc/sound/VoiceChanger.h"

#include "tools/assetc/Process.h"
#include "tools/assetc/sound/SoundTools.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetc::sound {

namespace {

// The pitch range every speaker of the game lies in, from the chief to the small boy.
constexpr const char* kPitchFloor = "75";
constexpr const char* kPitchCeiling = "600";

// The median is taken from the sound itself, so the voice table speaks in ratios and the same
// character works over any synthesiser voice.
constexpr const char* kChangeScript = R"(form Change the voice
  sentence inFile
  sentence outFile
  real floor
  real ceiling
  real pitchRatio
  real formantRatio
  real rangeRatio
endform
sound = Read from file: inFile$
pitch = To Pitch: 0, floor, ceiling
median = Get quantile: 0, 0, 0.5, "Hertz"
selectObject: sound
changed = Change gender: floor, ceiling, formantRatio, median * pitchRatio, rangeRatio, 1
Save as WAV file: outFile$
)";

// The centroid is taken over the band the formants live in: above 5 kHz the synthesisers'
// 16 kHz voices hold only dither, which would weigh as much as speech.
constexpr const char* kMeasureScript = R"(form Measure the voice
  sentence file
  real floor
  real ceiling
endform
sound = Read from file: file$
pitch = To Pitch: 0, floor, ceiling
median = Get quantile: 0, 0, 0.5, "Hertz"
selectObject: sound
spectrum = To Spectrum: "yes"
Filter (pass Hann band): 0, 5000, 100
centroid = Get centre of gravity: 1
writeInfoLine: fixed$(median, 2), " ", fixed$(centroid, 2)
)";

std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

bool writeScript(const std::filesystem::path& file, const char* text, const std::string& soundName,
                 std::string& error) {
    std::ofstream out(file);
    out << text;
    if (out) return true;
    error = soundName + ": cannot write " + file.string();
    return false;
}

}  // namespace

bool changeVoice(const std::filesystem::path& in, const std::filesystem::path& out,
                 const VoiceChange& change, const std::filesystem::path& scratch,
                 const std::string& soundName, std::string& error) {
    std::filesystem::path script = scratch / "change.praat";
    if (!writeScript(script, kChangeScript, soundName, error)) return false;
    // Praat reads a relative path from the script's folder.
    return runTool(
        {"praat", "--run", script.string(), std::filesystem::absolute(in).string(),
         std::filesystem::absolute(out).string(), kPitchFloor, kPitchCeiling,
         number(change.pitchRatio), number(change.formantRatio), number(change.rangeRatio)},
        soundName, error);
}

bool measureVoice(const std::filesystem::path& file, const std::filesystem::path& scratch,
                  const std::string& soundName, VoiceTraits& traits, std::string& error) {
    std::filesystem::path script = scratch / "measure.praat";
    if (!writeScript(script, kMeasureScript, soundName, error)) return false;
    ProcessResult result =
        runProcess({"praat", "--run", script.string(), std::filesystem::absolute(file).string(),
                    kPitchFloor, kPitchCeiling});
    if (!result.ok() ||
        std::sscanf(result.out.c_str(), "%lf %lf", &traits.pitchHz, &traits.centroidHz) != 2 ||
        traits.pitchHz <= 0 || traits.centroidHz <= 0) {
        error = soundName + ": praat cannot measure the voice of " + file.string() + ": " +
                result.err + result.out;
        return false;
    }
    return true;
}

}  // namespace assetc::sound
