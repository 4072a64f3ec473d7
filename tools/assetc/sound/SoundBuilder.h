#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetc {

// Builds every voice line, tune and effect of the game from `soundSources` (the script,
// the voices and the recipes) into `outRoot` at the names the game loads, running up to
// `jobs` tool chains at once. Outputs whose inputs did not change since the last build are
// kept (hashes in outRoot/.soundcache.json). False when anything failed; every failure is
// reported with the file it concerns.
bool buildSounds(const std::filesystem::path& soundSources, const std::filesystem::path& outRoot,
                 int jobs);

// Reads and checks the sound sources without synthesising anything; `names` receives every
// runtime sound name the build would write. False (with reports) when the sources are broken.
bool listSounds(const std::filesystem::path& soundSources, std::vector<std::string>& names);

}  // namespace assetc
