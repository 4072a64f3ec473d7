#pragma once

#include "tools/assetc/sound/SoundLevels.h"

#include <filesystem>
#include <string>

namespace assetc::sound {

// Puts a finished 16-bit mono WAV into the output tree at `soundName`, by the name's ending:
// as MP3 (lame; 96 kbps for 44.1 kHz music, 64 kbps for 22.05 kHz voices and effects), or as
// WAV: a spoken line as 8-bit mu-law at 16 kHz (the synthesisers speak at 16 kHz; a third of
// the bytes, and still a WAV that SDL's reader and SDL_mixer play), anything else as it is.
// The file appears whole or not at all.
bool encodeSound(const std::filesystem::path& wav, int rate, SoundKind kind,
                 const std::string& soundName, const std::filesystem::path& outRoot,
                 std::string& error);

}  // namespace assetc::sound
