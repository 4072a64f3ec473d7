#pragma once

#include "tools/assetc/BuildUnit.h"

#include <vector>

namespace assetc {

// The spoken lines' words go into the tree as snd/script.tsv, as the script has them (every
// language column), so the game can show each line's text while it plays.
bool collectCaptionScript(const BuildContext& ctx, std::vector<BuildUnit>& units);

}  // namespace assetc
