#pragma once

#include <filesystem>
#include <string>

namespace assetc::sound {

// What makes a voice sound like its speaker: where its pitch sits and how bright it is.
struct VoiceTraits {
    double pitchHz = 0;     // median fundamental over the voiced parts
    double centroidHz = 0;  // spectral centroid up to 5 kHz (magnitude-weighted mean frequency)
};

// How a character's voice differs from the synthesiser's: the pitch and the formants (the
// length of the vocal tract, which sets the timbre) move separately, so a child's voice is a
// higher voice from a smaller throat rather than a tape played fast.
struct VoiceChange {
    double pitchRatio = 1.0;    // median pitch, times
    double formantRatio = 1.0;  // formant frequencies, times
    double rangeRatio = 1.0;    // how far the melody swings around the median, times

    bool isNone() const { return pitchRatio == 1.0 && formantRatio == 1.0 && rangeRatio == 1.0; }
};

// Praat's "Change gender" (pitch-synchronous overlap-add with a formant shift), run headless.
bool changeVoice(const std::filesystem::path& in, const std::filesystem::path& out,
                 const VoiceChange& change, const std::filesystem::path& scratch,
                 const std::string& soundName, std::string& error);

// Praat's pitch tracker and spectrum over one sound.
bool measureVoice(const std::filesystem::path& file, const std::filesystem::path& scratch,
                  const std::string& soundName, VoiceTraits& traits, std::string& error);

}  // namespace assetc::sound
