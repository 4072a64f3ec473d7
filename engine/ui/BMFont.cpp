/*
 * Turns a text .fnt file and its page picture into a font that can lay out UTF-8 text, and keeps
 * the result, good or failed, under the file name it was asked for. Loading has a fixed order:
 * read the text, parse it into line metrics, glyphs and kerning, then load the page and check the
 * glyph rectangles against its real size. A parse or page error fills one problem string, which
 * becomes a single log line and a null cache entry. Layout afterwards works from the parsed tables
 * alone.
 */
#include "engine/ui/BMFont.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/detail/Utf8.h"

namespace engine {
namespace {

// The error messages in parse spell out 16384 and 65536, so they have to change together with
// these limits.
constexpr long kMaxMetric = 16384;
constexpr size_t kMaxGlyphs = 65536;
constexpr size_t kMaxKerningPairs = 1 << 20;

using Fields = std::map<std::string, std::string>;

// `tag key=value key="quoted value" ...`; false when a quote is left open.
bool splitLine(const std::string& line, std::string& tag, Fields& fields) {
    size_t i = 0, n = line.size();
    // '\r' counts as space because getline leaves it on lines with Windows endings, where it would
    // otherwise stick to the last unquoted value.
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    tag = line.substr(start, i - start);
    // A key without '=' is stored with an empty value, and a repeated key keeps its last one. Each
    // round consumes at least one character, so even a lone '=' cannot stall the loop.
    while (true) {
        skipSpace();
        if (i >= n) return true;
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                size_t close = line.find('"', i + 1);
                if (close == std::string::npos) return false;
                value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                size_t valueStart = i;
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        fields[key] = value;
    }
}

// Succeeds when strtol consumes the whole value and it lies within lo to hi: "12px" and "1.5" are
// refused, and digits too long for a long are clamped by strtol and then fail the range test. On
// failure out is left untouched, so callers must not read it.
bool number(const Fields& f, const char* key, long lo, long hi, long& out) {
    auto it = f.find(key);
    if (it == f.end() || it->second.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// The order matters: 65 then 86 and 86 then 65 give different keys, as kerning is not symmetric.
// Each code has its own 32 bits, so two pairs cannot collide.
uint64_t pairKey(uint32_t first, uint32_t second) { return (uint64_t(first) << 32) | second; }

// Keeps the slash so that a file name can be appended directly: "fonts/a.fnt" gives "fonts/", and
// "a.fnt" gives "".
std::string directoryOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

std::map<std::string, RefPtr<BMFont>>& cache() {
    static std::map<std::string, RefPtr<BMFont>> fonts;  // nullptr: known broken
    return fonts;
}

}  // namespace

// The caller gets a plain pointer while the cache holds the reference, so a font meant to outlive
// purgeCache needs a reference of its own.
BMFont* BMFont::load(const std::string& fntFile) {
    auto found = cache().find(fntFile);
    if (found != cache().end()) return found->second.get();
    RefPtr<BMFont> font = makeRef<BMFont>();
    font->file_ = fntFile;
    std::string problem;
    std::string fullPath = FileUtils::instance().fullPathForFilename(fntFile);
    // The error_code overload keeps file_size from throwing. If the size cannot be read, the file
    // is not called empty and the read below is still tried.
    std::error_code error;
    if (fullPath.empty())
        problem = "file not found";
    else if (std::filesystem::file_size(fullPath, error) == 0 && !error)
        problem = "the file is empty";
    // A failed read is logged by the file layer: no second line for it.
    std::string text = problem.empty() ? FileUtils::instance().getStringFromFile(fntFile) : "";
    // loadPage relies on parse having filled pageFile_ and glyphs_, and on file_ being set above.
    if (!text.empty() && font->parse(text, problem)) font->loadPage(problem);
    if (!problem.empty()) log("BMFont: %s: %s", fntFile.c_str(), problem.c_str());
    if (text.empty() || !problem.empty()) font.reset();
    // Stored on failure too; the null entry stops a broken font from being read and logged again
    // until the cache is purged.
    cache()[fntFile] = font;
    return font.get();
}

void BMFont::purgeCache() { cache().clear(); }

// Stops at the first bad line, leaving the members half filled; load then drops the object. Lines
// with other tags, blank ones included, are skipped.
bool BMFont::parse(const std::string& text, std::string& problem) {
    std::istringstream lines(text);
    std::string line, tag;
    int lineNo = 0, commons = 0, pages = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        Fields f;
        if (!splitLine(line, tag, f)) {
            problem = "line " + std::to_string(lineNo) + ": unclosed quote";
            return false;
        }
        auto bad = [&](const char* what) {
            problem = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        // Scratch for one line, with eight slots because char has eight fields. A slot holds a
        // value only after number has returned true for it.
        long v[8];
        if (tag == "common") {
            ++commons;
            if (!number(f, "lineHeight", 1, kMaxMetric, v[0]))
                return bad("common needs lineHeight 1 to 16384");
            lineHeight_ = float(v[0]);
            // A missing or out-of-range base is not an error: the line height stands in for it.
            base_ = number(f, "base", 0, kMaxMetric, v[1]) ? float(v[1]) : lineHeight_;
            if (f.count("pages") && (!number(f, "pages", 1, 1, v[2])))
                return bad("only one page is supported");
        } else if (tag == "page") {
            ++pages;
            if (!number(f, "id", 0, 0, v[0])) return bad("the page id must be 0");
            // An absent key yields an empty string here, which the check below rejects.
            pageFile_ = f["file"];
            // The page sits beside the .fnt file: a bare file name, nothing that climbs out.
            if (pageFile_.empty() || pageFile_.find_first_of("/\\") != std::string::npos ||
                pageFile_ == "." || pageFile_ == "..")
                return bad("the page file must be a file name beside the font");
        } else if (tag == "char") {
            if (!number(f, "id", 0, 0x10FFFF, v[0]) || !number(f, "x", 0, kMaxMetric, v[1]) ||
                !number(f, "y", 0, kMaxMetric, v[2]) || !number(f, "width", 0, kMaxMetric, v[3]) ||
                !number(f, "height", 0, kMaxMetric, v[4]) ||
                !number(f, "xoffset", -kMaxMetric, kMaxMetric, v[5]) ||
                !number(f, "yoffset", -kMaxMetric, kMaxMetric, v[6]) ||
                !number(f, "xadvance", -kMaxMetric, kMaxMetric, v[7]))
                return bad(
                    "char needs id, x, y, width, height, xoffset, yoffset and xadvance in range");
            if (glyphs_.size() >= kMaxGlyphs) return bad("more than 65536 characters");
            Glyph g{Rect{float(v[1]), float(v[2]), float(v[3]), float(v[4])}, float(v[5]),
                    float(v[6]), float(v[7])};
            if (!glyphs_.emplace(uint32_t(v[0]), g).second) return bad("character listed twice");
        } else if (tag == "kerning") {
            if (!number(f, "first", 0, 0x10FFFF, v[0]) || !number(f, "second", 0, 0x10FFFF, v[1]) ||
                !number(f, "amount", -kMaxMetric, kMaxMetric, v[2]))
                return bad("kerning needs first, second and amount");
            if (kerning_.size() >= kMaxKerningPairs) return bad("too many kerning pairs");
            // Unlike a repeated character, a repeated pair is accepted and the later amount wins.
            kerning_[pairKey(uint32_t(v[0]), uint32_t(v[1]))] = float(v[2]);
        }
    }
    // Checked after the loop because the lines may come in any order; a second common line
    // overwrites the metrics first but is still refused here.
    if (commons != 1) {
        problem = "exactly one common line is required";
        return false;
    }
    if (pages != 1) {
        problem = "exactly one page line is required";
        return false;
    }
    return true;
}

bool BMFont::loadPage(std::string& problem) {
    std::string path = directoryOf(file_) + pageFile_;
    if (FileUtils::instance().fullPathForFilename(path).empty()) {
        problem = "page picture " + path + " not found";
        return false;
    }
    page_ = Director::getInstance()->getTextureCache()->addImage(path);
    if (!page_) {
        problem = "page picture " + path + " cannot be loaded";
        return false;
    }
    // Possible only now that the picture's size is known. On a page 256 wide, a glyph at x 200
    // with width 60 ends at 260 and fails the font, while one at 196 ends at 256 and passes.
    for (const auto& [code, g] : glyphs_) {
        if (g.rectPx.maxX() > float(page_->width()) || g.rectPx.maxY() > float(page_->height())) {
            problem = "character " + std::to_string(code) + " leaves the page picture";
            return false;
        }
    }
    return true;
}

const BMFont::Glyph* BMFont::glyph(uint32_t code) const {
    auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFont::kerning(uint32_t first, uint32_t second) const {
    auto it = kerning_.find(pairKey(first, second));
    return it == kerning_.end() ? 0 : it->second;
}

BMFont::Layout BMFont::layoutText(const std::string& utf8) const {
    std::vector<uint32_t> codes = decodeUtf8(utf8);
    // Each '\n' opens a line even at the end of the text, so "A\n" is two lines high and empty
    // text is one line high with width 0.
    int lineCount = 1 + int(std::count(codes.begin(), codes.end(), uint32_t('\n')));
    Layout layout;
    layout.size.height = lineHeight_ * float(lineCount);
    // y points up, so the first line starts at the top of the box and later ones go down. With
    // line height 32 and two lines, the tops are 64 and 32.
    float lineTop = layout.size.height;
    float pen = 0, right = 0;
    uint32_t previous = 0;
    bool hasPrevious = false;
    for (uint32_t code : codes) {
        if (code == '\n') {
            layout.size.width = std::max(layout.size.width, std::max(pen, right));
            lineTop -= lineHeight_;
            pen = right = 0;
            // Kerning must not join the last glyph of one line to the first of the next.
            hasPrevious = false;
            continue;
        }
        const Glyph* g = glyph(code);
        // A missing character leaves pen and previous alone, so its neighbours close up and are
        // kerned as a pair.
        if (!g) {
            if (reportedMissing_.insert(code).second)
                log("BMFont: %s has no character %u", file_.c_str(), unsigned(code));
            continue;
        }
        if (hasPrevious) pen += kerning(previous, code);
        // yoffset runs down from the line top: with lineTop 64, yoffset 4 and height 20, the glyph
        // spans y 40 to 60.
        float top = lineTop - g->yoffset;
        Rect local{pen + g->xoffset, top - g->rectPx.size.height, g->rectPx.size.width,
                   g->rectPx.size.height};
        // Glyphs without area, such as a space, give no quad but still move the pen below.
        if (local.size.width > 0 && local.size.height > 0)
            layout.quads.push_back({code, g->rectPx, local});
        // Ink can reach past the advance: xoffset 2, width 12 and xadvance 10 give right 14 but
        // pen 10. The line width takes the larger, so neither overhang nor a trailing space is cut
        // off.
        right = std::max(right, local.maxX());
        pen += g->xadvance;
        previous = code;
        hasPrevious = true;
    }
    // The last line has no '\n' to close it, so its width is counted here.
    layout.size.width = std::max(layout.size.width, std::max(pen, right));
    return layout;
}

}  // namespace engine
