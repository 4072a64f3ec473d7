/*
 * Loads sprite sheets, an XML property list plus its picture, and hands out their frames by name.
 * A sheet is parsed and checked in full before anything is stored, so a bad one adds nothing.
 * Three maps work together: the frames by name, the sheets by plist and picture, and the owning
 * sheet of each frame name. Releasing an idle sheet drops only its frames; the other two maps
 * remain, and the next request for one of its names loads the sheet again.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

constexpr int kSheetVersion = 1;
constexpr int kMaxSide = 16384;

struct FrameRect {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

struct Sheet {
    int width = 0, height = 0;
    std::vector<FrameRect> frames;
};

// <key>k</key><integer>v</integer> pairs of one dict; false on anything else or a repeat.
bool readIntegers(pugi::xml_node dict, std::unordered_map<std::string, long long>& out) {
    // Steps two siblings at a time, key then value. A key without a value yields a null node with
    // an empty name, which fails the check below. An empty dict passes, and field() then reports
    // what is absent.
    for (pugi::xml_node key = dict.first_child(); key; key = key.next_sibling().next_sibling()) {
        pugi::xml_node value = key.next_sibling();
        if (std::string(key.name()) != "key" || std::string(value.name()) != "integer")
            return false;
        char* end = nullptr;
        const char* text = value.text().get();
        long long v = std::strtoll(text, &end, 10);
        // The first test refuses text without digits, the second anything after the number: "12px"
        // stops at the p. A number too large for long long is clamped by strtoll and then fails
        // the range check in field().
        if (end == text || *end != '\0') return false;
        if (!out.emplace(key.text().get(), v).second) return false;
    }
    return true;
}

bool field(const std::unordered_map<std::string, long long>& m, const char* name, long long lo,
           long long hi, int& out) {
    auto it = m.find(name);
    // Both bounds are inclusive, and they are tested on the long long so that the cast to int
    // loses nothing. On failure `out` keeps its value.
    if (it == m.end() || it->second < lo || it->second > hi) return false;
    out = int(it->second);
    return true;
}

// The sheet, or nullopt with `problem` saying why.
std::optional<Sheet> parseSheet(const std::string& xml, std::string& problem) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        problem = "not a well-formed XML property list";
        return std::nullopt;
    }
    pugi::xml_node top = doc.child("plist").child("dict");
    if (!top) {
        problem = "no <plist><dict> at the top";
        return std::nullopt;
    }
    pugi::xml_node frames, metadata;
    // Visits the keys only and takes the node after each as its value. Unknown keys are ignored,
    // and a repeated one overrides the earlier.
    for (pugi::xml_node key = top.child("key"); key; key = key.next_sibling("key")) {
        std::string k = key.text().get();
        if (k == "frames") frames = key.next_sibling();
        if (k == "metadata") metadata = key.next_sibling();
    }
    std::unordered_map<std::string, long long> meta;
    Sheet sheet;
    int version = 0;
    if (!metadata || std::string(metadata.name()) != "dict" || !readIntegers(metadata, meta) ||
        !field(meta, "version", 0, 1000000, version)) {
        problem = "metadata with an integer version missing";
        return std::nullopt;
    }
    // Checked before the sizes, so a sheet with version 2 is reported as an unknown version and
    // not for fields that version may lay out differently.
    if (version != kSheetVersion) {
        problem = "unknown version " + std::to_string(version);
        return std::nullopt;
    }
    if (!field(meta, "width", 1, kMaxSide, sheet.width) ||
        !field(meta, "height", 1, kMaxSide, sheet.height)) {
        problem = "metadata width and height must be 1 to 16384";
        return std::nullopt;
    }
    if (!frames || std::string(frames.name()) != "dict") {
        problem = "frames dictionary missing";
        return std::nullopt;
    }
    std::unordered_set<std::string> names;
    for (pugi::xml_node key = frames.first_child(); key; key = key.next_sibling().next_sibling()) {
        FrameRect f;
        f.name = key.text().get();
        pugi::xml_node value = key.next_sibling();
        std::unordered_map<std::string, long long> m;
        if (std::string(key.name()) != "key" || f.name.empty() ||
            std::string(value.name()) != "dict" || !readIntegers(value, m) ||
            !field(m, "x", 0, kMaxSide, f.x) || !field(m, "y", 0, kMaxSide, f.y) ||
            !field(m, "width", 1, kMaxSide, f.width) ||
            !field(m, "height", 1, kMaxSide, f.height)) {
            problem =
                "frame \"" + f.name + "\" needs integer x, y, width and height (sizes above 0)";
            return std::nullopt;
        }
        // A duplicate refuses the whole sheet; otherwise the later rectangle would replace the
        // earlier one without notice.
        if (!names.insert(f.name).second) {
            problem = "frame \"" + f.name + "\" listed twice";
            return std::nullopt;
        }
        sheet.frames.push_back(std::move(f));
    }
    return sheet;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

SpriteFrameCache::SpriteFrameCache() {
    // The hook captures a bare `this`, so the cache has to live as long as the hook can be called;
    // the static in getInstance lasts until program exit.
    Director::getInstance()->addSceneGoneHook(
        [this](double keepSince) { releaseUnused(keepSince); });
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& picture) {
    FileUtils& files = FileUtils::instance();
    if (files.fullPathForFilename(plist).empty()) {
        // A missing sheet is logged once per name, until removeSpriteFrames clears the set.
        if (reportedMissingSheets_.insert(plist).second)
            log("SpriteFrameCache: %s: file not found", plist.c_str());
        return false;
    }
    std::error_code error;
    // Tested ahead of the read because empty contents are taken below as a failed read, for which
    // no message is written here. If the size cannot be read, the code goes on and lets the read
    // decide.
    if (std::filesystem::file_size(files.fullPathForFilename(plist), error) == 0 && !error) {
        log("SpriteFrameCache: %s: the file is empty", plist.c_str());
        return false;
    }
    // A failed read is logged by the file layer.
    std::string xml = files.getStringFromFile(plist);
    if (xml.empty()) return false;
    std::string problem;
    auto sheet = parseSheet(xml, problem);
    if (!sheet) {
        log("SpriteFrameCache: %s: %s; no frames added", plist.c_str(), problem.c_str());
        return false;
    }
    if (files.fullPathForFilename(picture).empty()) {
        log("SpriteFrameCache: %s: picture %s not found; no frames added", plist.c_str(),
            picture.c_str());
        return false;
    }
    Texture* texture = Director::getInstance()->getTextureCache()->addImage(picture);
    if (!texture) {
        log("SpriteFrameCache: %s: picture %s cannot be loaded; no frames added", plist.c_str(),
            picture.c_str());
        return false;
    }
    // The rectangles are pixels of a picture of the stated size; on one of another size they would
    // cut out the wrong parts.
    if (texture->width() != sheet->width || texture->height() != sheet->height) {
        log("SpriteFrameCache: %s: picture %s is %dx%d, the sheet says %dx%d; no frames added",
            plist.c_str(), picture.c_str(), texture->width(), texture->height(), sheet->width,
            sheet->height);
        return false;
    }
    for (const FrameRect& f : sheet->frames) {
        // Runs over all frames before the first is stored. In a sheet 128 wide, x 98 with width 30
        // just fits, while x 100 gives 130 and refuses the sheet.
        if (f.x + f.width > sheet->width || f.y + f.height > sheet->height) {
            log("SpriteFrameCache: %s: frame \"%s\" leaves the %dx%d picture; no frames added",
                plist.c_str(), f.name.c_str(), sheet->width, sheet->height);
            return false;
        }
    }
    const std::string key = plist + "|" + picture;
    Sheet& entry = sheets_[key];
    // This Sheet is the cache's own record, not the parse result of the same name above. Adding a
    // sheet again starts its list of names afresh and marks it loaded and just asked for.
    entry = Sheet{plist, picture, {}, Clock::instance().gameTime(), true};
    for (const FrameRect& f : sheet->frames) {
        Rect rect{float(f.x), float(f.y), float(f.width), float(f.height)};
        // A name already present is replaced and now belongs to this sheet, though the older sheet
        // still lists it. That is why the release code compares sheetOf_ with the sheet's key.
        frames_[f.name] = SpriteFrame::create(texture, rect, f.name);
        sheetOf_[f.name] = key;
        entry.names.push_back(f.name);
        // Forgets the earlier complaint, so that the name is logged again if it goes missing
        // later.
        reportedMissing_.erase(f.name);
    }
    return true;
}

// Each successful lookup renews the owning sheet's lastAsked, which holds off its release. The
// cache keeps its own reference to the frame; a caller that wants to hold on to it must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    SpriteFrame* frame = it != frames_.end() ? it->second.get() : reloadSheetOf(name);
    if (frame) {
        auto owner = sheetOf_.find(name);
        if (owner != sheetOf_.end())
            sheets_[owner->second].lastAsked = Clock::instance().gameTime();
        return frame;
    }
    if (reportedMissing_.insert(name).second)
        log("SpriteFrameCache: no sprite frame named %s", name.c_str());
    return nullptr;
}

// A frame of a released sheet: the sheet comes back whole.
SpriteFrame* SpriteFrameCache::reloadSheetOf(const std::string& name) {
    auto owner = sheetOf_.find(name);
    if (owner == sheetOf_.end()) return nullptr;
    const Sheet& sheet = sheets_.at(owner->second);
    // If the owning sheet is loaded and still lacks the frame, loading it again is not tried.
    if (sheet.loaded) return nullptr;
    // Copied: adding the sheet rewrites its entry.
    std::string plist = sheet.plist, picture = sheet.picture;
    // A failed reload leaves the entry marked as not loaded, so the next request tries again.
    if (!addSpriteFramesWithFile(plist, picture)) return nullptr;
    // Looked up afresh, since the file may no longer list this name.
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// Unlike releaseUnused, this also forgets which sheet a name came from, so no frame comes back
// until its sheet is added again.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
    sheetOf_.clear();
    reportedMissing_.clear();
    reportedMissingSheets_.clear();
}

// Frames a newer sheet took over belong to that sheet, not to this one.
bool SpriteFrameCache::unused(const std::string& key, const Sheet& sheet) const {
    for (const std::string& name : sheet.names) {
        // at() relies on each listed name having an owner: both are written together when a sheet
        // is added and cleared together.
        if (sheetOf_.at(name) != key) continue;
        auto frame = frames_.find(name);
        // One reference is the cache's own, so more than one means somebody else holds the frame.
        // Sprites do not count here, as setSpriteFrame retains only the texture.
        if (frame != frames_.end() && frame->second->referenceCount() > 1) return false;
    }
    return true;
}

size_t SpriteFrameCache::releaseUnused(double keepSince) {
    size_t released = 0;
    for (auto& [key, sheet] : sheets_) {
        // With keepSince 120, a sheet last asked for at 120 or later stays; one asked for at 119
        // goes if nobody else holds its frames.
        if (!sheet.loaded || sheet.lastAsked >= keepSince || !unused(key, sheet)) continue;
        for (const std::string& name : sheet.names)
            if (sheetOf_.at(name) == key) frames_.erase(name);
        // The entry stays in sheets_, which keeps this loop's iteration valid and lets
        // reloadSheetOf find the plist and picture again.
        sheet.loaded = false;
        ++released;
    }
    return released;
}

// Sprite's frame-name constructor lives here, beside the cache it reads.
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    // An unknown name still gives a sprite: empty, so the scene goes on without it.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

}  // namespace engine
