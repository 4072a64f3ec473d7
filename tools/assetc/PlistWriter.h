#pragma once

#include <map>
#include <optional>
#include <string>

#include "tools/assetc/SheetPacker.h"

namespace assetc {

// The sprite-sheet property list of docs/formats.md (version 1).
std::string writePlist(const std::map<std::string, PackRect>& frames, int width, int height);

struct PlistData {
    int version = 0, width = 0, height = 0;
    std::map<std::string, PackRect> frames;
};
std::optional<PlistData> readPlist(const std::string& xml);

}  // namespace assetc
