#pragma once

#include "tools/assetc/BuildUnit.h"

#include <string>
#include <utility>
#include <vector>

namespace assetc {

// One frame of a sheet: its name in the plist and the SVG it is drawn from.
using SheetFrame = std::pair<std::string, fs::path>;

// Frames of a sheet source folder: every "<frame name>.svg" directly inside it.
std::vector<SheetFrame> sheetFramesIn(const fs::path& dir);

// Renders the frames, packs them into one picture and writes it with its plist, and the
// same sheet at twice the size to `twiceOut`.
bool buildSheet(const std::vector<SheetFrame>& frames, const fs::path& plistOut,
                const fs::path& pictureOut, const fs::path& twiceOut, int shift, int jobs);

// Units for assets/sheets/<plist path>/ folders.
bool collectSheets(const BuildContext& ctx, std::vector<BuildUnit>& units);

}  // namespace assetc
