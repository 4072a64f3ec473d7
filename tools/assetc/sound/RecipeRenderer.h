#pragma once

#include "tools/assetc/sound/Recipe.h"

#include <filesystem>
#include <string>

namespace assetc::sound {

// Plays `recipe` into a 16-bit mono WAV at `wavOut`: sox synthesises each distinct note, the
// notes are mixed here at their times, then sox applies the recipe's effects and normalises to
// -3 dBFS. A looping recipe is mixed round in a circle, so its end flows into its start.
bool renderRecipe(const Recipe& recipe, const std::string& soundName,
                  const std::filesystem::path& scratch, const std::filesystem::path& wavOut,
                  double& seconds, std::string& error);

}  // namespace assetc::sound
