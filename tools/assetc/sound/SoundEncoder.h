#pragma once

#include "tools/assetc/sound/SoundLevels.h"

#include <filesystem>
#include <string>

namespace assetc::sound {

// Puts a finished 16-bit mono WAV into the output tree at `soundName` as Ogg Vorbis, whatever
// the name's ending: the names are the ones the game asks for, and SDL_mixer and the game's
// length reader tell the format by the file's first bytes. A spoken line is kept at 16 kHz,
// the rate the synthesisers speak at. Vorbis takes a quarter of mu-law's bytes for a line
// and about half of MP3's for a tune, and its stream ends on its last sample, so a looping
// tune wraps without the gap an MP3 frame leaves. The file appears whole or not at all.
bool encodeSound(const std::filesystem::path& wav, int rate, SoundKind kind,
                 const std::string& soundName, const std::filesystem::path& outRoot,
                 std::string& error);

}  // namespace assetc::sound
