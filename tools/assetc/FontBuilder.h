#pragma once

#include "tools/assetc/BuildUnit.h"

#include <optional>
#include <string>
#include <vector>

namespace assetc {

// A bitmap-font recipe, assets/fonts/<runtime path of the .fnt>.json:
// {"characters": "0123456789", "size": 32, "fontFamily": "DejaVu Sans", "bold": true,
//  "color": "#ffffff", "outline": {"color": "#5a2d0c", "width": 3}, "spacing": 0,
//  "page": "num_0.png", "fontFile": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}
// With a fontFile (the file a Debian font package installs), the build fails unless the
// family and weight resolve to that very file and it has a glyph for every character, so
// no letter is quietly drawn in a stand-in font or as an empty box.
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
    std::string fontFile;
};

// The code points a font file has glyphs for, from fontconfig's "20-7e a0-2e9 ..." ranges.
std::vector<std::pair<unsigned, unsigned>> parseCharset(const std::string& ranges);
// The recipe's characters the ranges lack.
std::vector<unsigned> missingCodes(const FontRecipe& r,
                                   const std::vector<std::pair<unsigned, unsigned>>& ranges);

std::optional<FontRecipe> parseFontRecipe(const std::string& text,
                                          const std::string& fntRuntimePath,
                                          std::vector<std::string>& problems);

// Units for assets/fonts/: each recipe gives the .fnt and its page picture.
bool collectFonts(const BuildContext& ctx, std::vector<BuildUnit>& units);

}  // namespace assetc
