#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetc::sound {

// One sound for the mixer to place: an instrument at one or more pitches, held `seconds`.
struct NoteRequest {
    std::string instrument;
    std::vector<double> hz;
    double sweepToHz = 0;
    double seconds = 0;

    // Equal requests sound the same, so each is synthesised once per recipe.
    std::string key() const;
};

bool isInstrument(const std::string& name);

// The sox command that synthesises `note` as raw mono 32-bit float samples at `rate` into
// `rawOut`. The instrument's ring (its release) is added after the held time.
std::vector<std::string> instrumentCommand(const NoteRequest& note, int rate,
                                           const std::filesystem::path& rawOut);

}  // namespace assetc::sound
