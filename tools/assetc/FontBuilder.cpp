/*
 * Turns JSON font recipes into bitmap fonts, each a .fnt description and one picture page.
 * collectFonts parses every recipe and registers a unit; when the unit runs, buildFont checks the
 * font file, renders each character through SVG, crops it to its ink, packs the crops into a page
 * and writes both files. The characters, codes and glyphs are parallel lists, so one index has to
 * mean the same character in all of them.
 */
#include "tools/assetc/FontBuilder.h"

#include "tools/assetc/FileIo.h"
#include "tools/assetc/ParallelFor.h"
#include "tools/assetc/PictureWriter.h"
#include "tools/assetc/Process.h"
#include "tools/assetc/Report.h"
#include "tools/assetc/SheetPacker.h"
#include "tools/assetc/SvgRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

namespace assetc {

namespace {

// Splits UTF-8 text into characters; false on a broken sequence.
bool splitUtf8(const std::string& s, std::vector<std::string>& chars,
               std::vector<unsigned>& codes) {
    // On a broken sequence the characters before it stay in the lists, so the result must be
    // checked.
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length; a stray continuation byte or anything
        // from 0xF8 up gives 0 and is refused.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        // Masks off the length bits. For the bytes C3 A9 this leaves 3, and the loop makes (3 <<
        // 6) | 0x29 = 0xE9.
        unsigned code = len == 1 ? c : c & (0x7f >> len);
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) return false;
            code = (code << 6) | (cc & 0x3f);
        }
        chars.push_back(s.substr(i, len));
        codes.push_back(code);
        i += len;
    }
    return true;
}

// A character listed twice gets one glyph: the font has one entry per character.
void dropRepeats(FontRecipe& r) {
    // The first occurrence stays and the order is kept; both lists are rebuilt together so they
    // remain in step.
    std::set<unsigned> seen;
    std::vector<std::string> chars;
    std::vector<unsigned> codes;
    for (size_t i = 0; i < r.codes.size(); ++i) {
        if (!seen.insert(r.codes[i]).second) continue;
        chars.push_back(r.characters[i]);
        codes.push_back(r.codes[i]);
    }
    r.characters = std::move(chars);
    r.codes = std::move(codes);
}

struct Ink {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool empty() const { return right < left; }
};

Ink inkOf(SDL_Surface* s) {
    // Starts inside out, so the first inked pixel sets all four sides and a picture without ink
    // reads as empty.
    Ink ink{s->w, s->h, -1, -1};
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            // Any alpha above zero counts as ink, so soft edges are kept. Alpha is read as the
            // fourth byte of a four-byte pixel, which the surface's format has to match.
            if (row[x * 4 + 3] == 0) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// Room for the outline, which reaches outlineWidth beyond the letters, and 4 pixels more.
// buildFont takes the same margin off again, so both must use this function.
int margin(const FontRecipe& r) { return r.outlineWidth + 4; }

// The SVG of `text` drawn in the recipe's style with the pen at (margin, margin + size).
std::string textSvg(const FontRecipe& r, const std::string& text, int cells) {
    int m = margin(r);
    // Each cell is two font sizes wide. Size 32 without an outline gives a margin of 4, so one
    // cell makes a 72 x 72 picture with its baseline at y 36.
    int w = cells * r.size * 2 + 2 * m;
    int h = r.size * 2 + 2 * m;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\">"
        << "<text x=\"" << m << "\" y=\"" << m + r.size << "\" font-family=\""
        << xmlEscape(r.family) << "\" font-size=\"" << r.size << "\" font-weight=\""
        << (r.bold ? "bold" : "normal") << "\" fill=\"" << r.color << "\"";
    // A stroke is centred on the letter's edge, so double the width leaves outlineWidth outside,
    // and the paint order lets the fill cover the inner half.
    if (r.outlineWidth > 0) {
        svg << " stroke=\"" << r.outlineColor << "\" stroke-width=\"" << 2 * r.outlineWidth
            << "\" stroke-linejoin=\"round\" paint-order=\"stroke\"";
    }
    svg << " xml:space=\"preserve\">" << xmlEscape(text) << "</text></svg>";
    return svg.str();
}

struct Glyph {
    Surface picture;  // cropped to its ink; null for a blank character such as space
    Ink ink;
    int advance = 0;
};

// The advance of c is how much wider "HcH" is than "HH": the outline and the side bearings
// of the H's cancel out, which rendering c alone could not tell.
bool renderGlyph(const FontRecipe& r, size_t i, int pairWidth, Glyph& g) {
    Surface cell = renderSvgTextToSurface(textSvg(r, r.characters[i], 1));
    Surface measure = renderSvgTextToSurface(textSvg(r, "H" + r.characters[i] + "H", 3));
    if (!cell || !measure) return false;
    Ink m = inkOf(measure.get());
    // If HH spans 50 pixels and HcH spans 68, c advances by 18 plus the recipe's spacing.
    g.advance = (m.right - m.left + 1) - pairWidth + r.spacing;
    g.ink = inkOf(cell.get());
    // A blank character is a success: it keeps its advance and has no picture.
    if (g.ink.empty()) return true;
    g.picture = createSurface(g.ink.right - g.ink.left + 1, g.ink.bottom - g.ink.top + 1);
    SDL_Rect from{g.ink.left, g.ink.top, g.picture->w, g.picture->h};
    // With blending off, the blit copies colour and alpha as they are instead of mixing them into
    // the new surface.
    SDL_SetSurfaceBlendMode(cell.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(cell.get(), &from, g.picture.get(), nullptr);
    return true;
}

std::string hex(unsigned code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", code);
    return text;
}

// Asks fontconfig, which picks the font rsvg-convert draws with.
bool fontFileServes(const FontRecipe& r, const fs::path& fntOut) {
    // A recipe that names no font file accepts whatever font the system picks.
    if (r.fontFile.empty()) return true;
    const std::string where = fntOut.string();
    std::error_code ec;
    if (!fs::exists(r.fontFile, ec)) {
        report("%s: font file %s is not installed", where.c_str(), r.fontFile.c_str());
        return false;
    }
    std::string pattern = r.family + (r.bold ? ":bold" : ":regular");
    // The format makes fc-match print only the path, which must equal fontFile exactly; another
    // spelling of the same path fails.
    ProcessResult match = runProcess({"fc-match", "-f", "%{file}", pattern});
    if (!match.ok() || match.out != r.fontFile) {
        report("%s: \"%s\" is drawn from %s, not %s", where.c_str(), pattern.c_str(),
               match.ok() ? match.out.c_str() : "nowhere (fc-match failed)", r.fontFile.c_str());
        return false;
    }
    ProcessResult query = runProcess({"fc-query", "-f", "%{charset}", r.fontFile});
    if (!query.ok()) {
        report("%s: fc-query cannot read %s", where.c_str(), r.fontFile.c_str());
        return false;
    }
    // Every missing character is reported before the build fails, so a recipe can be corrected in
    // one go.
    std::vector<unsigned> missing = missingCodes(r, parseCharset(query.out));
    for (unsigned code : missing)
        report("%s: %s has no glyph for %s", where.c_str(), r.fontFile.c_str(), hex(code).c_str());
    return missing.empty();
}

bool buildFont(const FontRecipe& r, const fs::path& fntOut, const fs::path& pageOut, int shift,
               int jobs) {
    if (!fontFileServes(r, fntOut)) return false;
    // The reference for all advances, rendered once; renderGlyph subtracts its ink width from that
    // of each HcH.
    Surface pair = renderSvgTextToSurface(textSvg(r, "HH", 2));
    if (!pair) return false;
    Ink pairInk = inkOf(pair.get());
    int pairWidth = pairInk.right - pairInk.left + 1;
    // Sized beforehand, so that each parallel task fills its own element and the vector does not
    // move.
    std::vector<Glyph> glyphs(r.characters.size());
    if (!parallelFor(glyphs.size(), jobs,
                     [&](size_t i) { return renderGlyph(r, i, pairWidth, glyphs[i]); })) {
        return false;
    }
    std::vector<PackRect> sizes;
    // Blank glyphs are not packed, so the packed rectangles have their own numbering; drawn[k]
    // leads from rectangle k back to its glyph.
    std::vector<size_t> drawn;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (!glyphs[i].picture) continue;
        sizes.push_back({0, 0, glyphs[i].picture->w, glyphs[i].picture->h});
        drawn.push_back(i);
    }
    auto packed = packRects(sizes);
    if (!packed) {
        report("%s: glyphs do not fit one page", fntOut.string().c_str());
        return false;
    }
    Surface page = createSurface(packed->width, packed->height);
    // Numbered like the glyphs again, for writing the char lines; blank ones keep a default
    // rectangle.
    std::vector<PackRect> where(glyphs.size());
    for (size_t k = 0; k < drawn.size(); ++k) {
        where[drawn[k]] = packed->rects[k];
        placeSurface(glyphs[drawn[k]].picture.get(), page.get(), packed->rects[k].x,
                     packed->rects[k].y);
    }
    // The page goes out before the .fnt, so a failed page does not leave a new description
    // pointing to it.
    if (!writePicture(page.get(), pageOut, shift)) return false;

    // The line's top sits `base` above the baseline; offsets are measured from there.
    int m = margin(r);
    // Size 32 with outline 2 has margin 6, base 34 and lineTop 4, so ink that starts at row 10
    // gets a yoffset of 6.
    int base = r.size + r.outlineWidth;
    int lineTop = m + r.size - base;
    std::ostringstream fnt;
    fnt << "info face=\"" << r.family << "\" size=" << r.size << " bold=" << (r.bold ? 1 : 0)
        << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
           "spacing=2,2 outline="
        << r.outlineWidth << "\n";
    // One and a quarter sizes, rounded up, plus the outline above and below: size 30 with outline
    // 2 gives 38 + 4 = 42.
    fnt << "common lineHeight=" << static_cast<int>(std::ceil(r.size * 1.25)) + 2 * r.outlineWidth
        << " base=" << base << " scaleW=" << packed->width << " scaleH=" << packed->height
        << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << r.page << "\"\n";
    // Blank characters are counted too, since each glyph gets a char line and a space needs its
    // advance.
    fnt << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // Measured from the pen, so ink or an outline that reaches left of it gives a negative
        // offset.
        int xoff = g.picture ? g.ink.left - m : 0;
        int yoff = g.picture ? g.ink.top - lineTop : 0;
        fnt << "char id=" << r.codes[i] << " x=" << where[i].x << " y=" << where[i].y
            << " width=" << where[i].width << " height=" << where[i].height << " xoffset=" << xoff
            << " yoffset=" << yoff << " xadvance=" << g.advance << " page=0 chnl=15\n";
    }
    if (!writeFileAtomic(fntOut, fnt.str())) {
        report("%s: cannot write", fntOut.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

std::optional<FontRecipe> parseFontRecipe(const std::string& text,
                                          const std::string& fntRuntimePath,
                                          std::vector<std::string>& problems) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        problems.push_back("a font recipe must be a JSON object");
        return std::nullopt;
    }
    // Checking goes on after a problem so that one run reports them all. The list may already hold
    // entries from the caller, so success means that it has not grown.
    size_t before = problems.size();
    FontRecipe r;
    const std::regex colour("#[0-9a-fA-F]{6}");
    // A missing key quietly takes the fallback; a value of the wrong type also takes it, but adds
    // a problem that fails the recipe at the end.
    auto str = [&](const nlohmann::json& o, const char* key, std::string fallback) {
        if (!o.contains(key)) return fallback;
        if (!o[key].is_string())
            problems.push_back(std::string("\"") + key + "\" must be a string");
        return o[key].is_string() ? o[key].get<std::string>() : fallback;
    };
    // Both limits are allowed values, and a refused number yields the fallback so that later
    // checks have something to work on.
    auto integer = [&](const nlohmann::json& o, const char* key, int fallback, int lo, int hi) {
        if (!o.contains(key)) return fallback;
        // Compared as a double: read as an int, 2^32 + 12 would pass as 12.
        if (!o[key].is_number_integer() || o[key].get<double>() < lo || o[key].get<double>() > hi) {
            problems.push_back(std::string("\"") + key + "\" must be a whole number from " +
                               std::to_string(lo) + " to " + std::to_string(hi));
            return fallback;
        }
        return o[key].get<int>();
    };
    std::string chars = str(j, "characters", "");
    if (chars.empty() || !splitUtf8(chars, r.characters, r.codes)) {
        problems.push_back("\"characters\" must be non-empty UTF-8 text");
    }
    dropRepeats(r);
    r.size = integer(j, "size", r.size, 4, 256);
    r.family = str(j, "fontFamily", r.family);
    // The name is written between quotes in the .fnt info line without escaping, so a quote would
    // end it early.
    if (r.family.find('"') != std::string::npos)
        problems.push_back("\"fontFamily\" must not contain quotes");
    if (j.contains("bold") && !j["bold"].is_boolean())
        problems.push_back("\"bold\" must be a bool");
    r.bold = j.value("bold", r.bold);
    r.color = str(j, "color", r.color);
    r.spacing = integer(j, "spacing", 0, -64, 64);
    if (j.contains("outline")) {
        const auto& o = j["outline"];
        if (!o.is_object()) {
            problems.push_back("\"outline\" must be {\"color\": \"#rrggbb\", \"width\": N}");
        } else {
            r.outlineColor = str(o, "color", r.outlineColor);
            // An outline object without a width gets 2; a width of 0 is allowed and draws no
            // stroke.
            r.outlineWidth = integer(o, "width", 2, 0, 32);
        }
    }
    // Both colours go into SVG attributes unescaped, so only the strict form passes, and the
    // defaults are checked as well.
    for (const auto& c : {r.color, r.outlineColor}) {
        if (!std::regex_match(c, colour))
            problems.push_back("colour \"" + c + "\" must be #rrggbb");
    }
    // For ui/title.fnt the default page is title_0.png.
    std::string stem = fs::path(fntRuntimePath).stem().string();
    r.page = str(j, "page", stem + "_0.png");
    // collectFonts joins this name to the directory of the .fnt, so a slash would put the page
    // somewhere else. The name also stands between quotes in the page line.
    if (!isSafeRelativePath(r.page) || r.page.find('/') != std::string::npos ||
        !isPicturePath(r.page) || r.page.find('"') != std::string::npos) {
        problems.push_back("\"page\" must be a picture file name beside the .fnt");
    }
    r.fontFile = str(j, "fontFile", "");
    // A relative path would be looked up from the directory the tool happens to run in.
    if (!r.fontFile.empty() && !fs::path(r.fontFile).is_absolute())
        problems.push_back("\"fontFile\" must be an absolute path");
    if (problems.size() != before) return std::nullopt;
    return r;
}

std::vector<std::pair<unsigned, unsigned>> parseCharset(const std::string& ranges) {
    std::vector<std::pair<unsigned, unsigned>> out;
    std::istringstream in(ranges);
    std::string range;
    while (in >> range) {
        size_t dash = range.find('-');
        try {
            // Values are hexadecimal. "20-7e" gives 0x20 to 0x7e; without a dash, substr takes the
            // whole word and "41" becomes a range of one.
            unsigned first = std::stoul(range.substr(0, dash), nullptr, 16);
            unsigned last =
                dash == std::string::npos ? first : std::stoul(range.substr(dash + 1), nullptr, 16);
            out.emplace_back(first, last);
        } catch (const std::exception&) {
            // Not a range: fontconfig printed something else; it covers nothing.
        }
    }
    return out;
}

std::vector<unsigned> missingCodes(const FontRecipe& r,
                                   const std::vector<std::pair<unsigned, unsigned>>& ranges) {
    std::vector<unsigned> missing;
    // Both ends of a range belong to it. The result follows the order of the recipe, and with no
    // ranges at all every code is missing.
    for (unsigned code : r.codes) {
        bool has = std::any_of(ranges.begin(), ranges.end(), [code](const auto& range) {
            return code >= range.first && code <= range.second;
        });
        if (!has) missing.push_back(code);
    }
    return missing;
}

bool collectFonts(const BuildContext& ctx, std::vector<BuildUnit>& units) {
    const fs::path root = ctx.src / "fonts";
    bool ok = true;
    for (const auto& file : filesBelow(root)) {
        std::string runtime = runtimePathOf(file, root, ".json");
        // The test is on the full file name, because the runtime path has already lost its .json.
        if (!endsWith(file.filename().string(), ".fnt.json")) {
            // Notes are passed over silently; other stray files are named in a report but do not
            // make collecting fail.
            if (!endsWith(runtime, ".md"))
                report("%s: ignored (recipes are <runtime .fnt path>.json)", file.string().c_str());
            continue;
        }
        std::vector<std::string> problems;
        auto text = readFile(file);
        auto recipe = text ? parseFontRecipe(*text, runtime, problems) : std::nullopt;
        for (const auto& p : problems) report("%s: %s", file.string().c_str(), p.c_str());
        if (!recipe) {
            // The other recipes are still collected, so one run shows the problems of them all.
            ok = false;
            continue;
        }
        // For ui/title.fnt and title_0.png this is ui/title_0.png. Listing it as an output gets
        // the font rebuilt when only the page is gone.
        const std::string page = (fs::path(runtime).parent_path() / recipe->page).generic_string();
        BuildUnit unit;
        unit.id = runtime;
        unit.inputs = {file};
        unit.outputs = {runtime, page};
        PictureKind kind = pictureKindOf(page);
        // The page's name decides its kind; a plain picture does not depend on the shift, so a new
        // shift need not rebuild it.
        unit.usesShift = kind == PictureKind::ObfuscatedPng || kind == PictureKind::ObfuscatedJpeg;
        // Takes copies of the recipe and both paths, since the loop's own are gone by the time the
        // unit runs.
        unit.run = [r = *recipe, runtime, page](const BuildContext& c) {
            return buildFont(r, c.out / runtime, c.out / page, c.shift, c.jobs);
        };
        units.push_back(std::move(unit));
    }
    return ok;
}

}  // namespace assetc
