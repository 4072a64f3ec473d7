#pragma once

#include "tools/assetc/sound/SoundFacts.h"

#include <filesystem>
#include <map>
#include <string>

namespace assetc::sound {

// The build report of the sounds, so a change to a voice or a level shows as numbers:
// .assetc/sounds.tsv, one row per sound (kind, speaker, length, loudness, true peak, pitch,
// centroid), and .assetc/voices.tsv, one row per speaker (its lines' loudness range, pitch
// and centroid, and how its longest line compares with the synthesiser's own voice). The
// validator reads the kinds back from sounds.tsv.
constexpr const char* kSoundReport = ".assetc/sounds.tsv";
constexpr const char* kVoiceReport = ".assetc/voices.tsv";

bool writeSoundReport(const std::filesystem::path& outRoot,
                      const std::map<std::string, SoundFacts>& sounds,
                      const std::map<std::string, VoiceComparison>& comparisons);

// sounds.tsv back: file -> kind. False if the file is missing or damaged.
bool readSoundKinds(const std::filesystem::path& tree, std::map<std::string, SoundKind>& kinds);

}  // namespace assetc::sound
