#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

// A bitmap font in the text BMFont format: one page picture beside the .fnt file, glyph
// rectangles and offsets in pixels, kerning pairs. Fonts are loaded once per file and kept.
class BMFont : public Ref {
public:
    struct Glyph {
        Rect rectPx;  // in the page, origin top-left
        float xoffset = 0, yoffset = 0, xadvance = 0;
    };
    // One drawn glyph of laid-out text.
    struct Quad {
        uint32_t code = 0;
        Rect texRectPx;
        Rect local;  // in the text box, origin bottom-left, y up
    };
    struct Layout {
        std::vector<Quad> quads;
        Size size;  // the text box: widest line x (lines x line height)
    };

    // The cached font, or nullptr with one log line naming the file (also cached: a broken
    // font is not read again).
    static BMFont* load(const std::string& fntFile);
    static void purgeCache();

    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    const Glyph* glyph(uint32_t code) const;
    float kerning(uint32_t first, uint32_t second) const;
    Texture* page() const { return page_.get(); }
    const std::string& file() const { return file_; }

    // Lines split at '\n'; each glyph placed at the pen plus its offsets, the pen moved by
    // its advance and by the kerning of the pair it ends. Characters the font lacks are
    // left out (logged once per character).
    Layout layoutText(const std::string& utf8) const;

private:
    bool parse(const std::string& text, std::string& problem);
    bool loadPage(std::string& problem);

    std::string file_;
    float lineHeight_ = 0;
    float base_ = 0;
    std::string pageFile_;
    RefPtr<Texture> page_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
    mutable std::unordered_set<uint32_t> reportedMissing_;
};

}  // namespace engine
