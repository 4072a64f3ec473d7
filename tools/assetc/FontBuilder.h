#pragma once

#include "tools/assetc/BuildUnit.h"

#include <optional>
#include <string>
#include <vector>

namespace assetc {

// A bitmap-font recipe, assets/fonts/<runtime path of the .fnt>.json:
// {"characters": "0123456789", "size": 32, "fontFamily": "DejaVu Sans", "bold": true,
//  "color": "#ffffff", "outline": {"color": "#5a2d0c", "width": 3}, "spacing": 0,
//  "page": "num_0.png"}
struct FontRecipe {
    std::vector<std::string> characters;  // one UTF-8 sequence per glyph
    std::vector<unsigned> codes;          // their code points
    int size = 32;
    std::string family = "DejaVu Sans";
    bool bold = true;
    std::string color = "#ffffff";
    std::string outlineColor = "#000000";
    int outlineWidth = 0;
    int spacing = 0;
    std::string page;  // picture beside the .fnt
};

std::optional<FontRecipe> parseFontRecipe(const std::string& text,
                                          const std::string& fntRuntimePath,
                                          std::vector<std::string>& problems);

// Units for assets/fonts/: each recipe gives the .fnt and its page picture.
bool collectFonts(const BuildContext& ctx, std::vector<BuildUnit>& units);

}  // namespace assetc
