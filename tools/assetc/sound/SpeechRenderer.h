#pragma once

#include "tools/assetc/sound/SpeechScript.h"
#include "tools/assetc/sound/VoiceTable.h"

#include <filesystem>
#include <string>

namespace assetc::sound {

// Speaks `line` with `voice` into a 16-bit mono WAV at `wavOut` (22.05 kHz): phrase by phrase,
// each trimmed of the synthesiser's silences and joined with a reader's pauses at the
// punctuation, then changed into the character's voice and tempo. When the line runs longer
// than the scene allows, the pauses shrink first, then it is sped up a little; if that is not
// enough the build fails and asks for shorter words. The level is left for the normaliser.
bool renderSpeech(const SpokenLine& line, const Voice& voice, const std::filesystem::path& scratch,
                  const std::filesystem::path& wavOut, double& seconds, std::string& error);

}  // namespace assetc::sound
