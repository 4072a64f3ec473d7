#pragma once

#include <filesystem>
#include <string>

namespace assetc::sound {

// Puts a finished 16-bit mono WAV into the output tree at `soundName`: as MP3 (lame; 96 kbps
// for 44.1 kHz music, 64 kbps for 22.05 kHz voices and effects) or as the WAV itself, by the
// name's ending. The file appears whole or not at all.
bool encodeSound(const std::filesystem::path& wav, int rate, const std::string& soundName,
                 const std::filesystem::path& outRoot, std::string& error);

}  // namespace assetc::sound
