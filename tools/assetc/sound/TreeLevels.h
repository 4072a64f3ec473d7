#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetc::sound {

// Measures every sound of a compiled tree (nothing is taken from the build's own numbers) and
// holds it to the levels of its kind, which the build report gives: each spoken line within
// kSpeechToleranceLu of the lines' median, effects at least kEffectHeadroomLu under it, tunes
// not over it, and every true peak under kPeakCeilingDbtp. One line per offending file, with
// its figures. A tree without sounds has nothing to check.
std::vector<std::string> checkSoundLevels(const std::filesystem::path& tree, int jobs);

}  // namespace assetc::sound
