/*
 * Merges the requirement files into one Requirements and checks a runtime tree against it.
 * loadRequirements passes each JSON object to mergeOne; validateTree then takes the result through
 * the checks of required files, layouts, armatures and sheets, and afterwards through the checks
 * that cover the whole tree. The steps share one growing list of problem lines: a failed check
 * adds a line and the run goes on, so a single run reports as much as it can. The frame names
 * gathered by allFrames are what checkTreeLayouts resolves picture names against, so the gathering
 * has to come first.
 */
#include "tools/assetc/Validator.h"

#include "engine/formats/ArmatureFormat.h"
#include "engine/formats/LayoutFormat.h"

#include "tools/assetc/BuildUnit.h"
#include "tools/assetc/FileIo.h"
#include "tools/assetc/LayoutCheck.h"
#include "tools/assetc/PlistWriter.h"
#include "tools/assetc/sound/TreeLevels.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <thread>

namespace assetc {

namespace {

using nlohmann::json;

// An empty array passes. One wrong element rejects the whole array, so callers can call
// get<std::string>() on each element without a type error.
bool isStringArray(const json& j) {
    if (!j.is_array()) return false;
    for (const auto& e : j) {
        if (!e.is_string()) return false;
    }
    return true;
}

// Bad entries are reported under the name of their file and skipped, while the remaining keys
// still merge, so req can be partly filled even when problems were added.
void mergeOne(const json& j, const std::string& from, Requirements& req,
              std::vector<std::string>& problems) {
    auto bad = [&](const std::string& what) { problems.push_back(from + ": " + what); };
    for (const auto& [key, value] : j.items()) {
        if (key == "files") {
            // emplace keeps the first entry: when two requirement files list the same path, a
            // missing file is blamed on the one merged first.
            if (!isStringArray(value))
                bad("\"files\" must be an array of paths");
            else
                for (const auto& f : value) req.files.emplace(f.get<std::string>(), from);
        } else if (key == "armatures" || key == "sheets") {
            // Names from several requirement files unite in one set, so duplicates collapse. An
            // empty list adds no entry, because target[name] is touched only once per element.
            auto& target = key == "armatures" ? req.armatures : req.sheets;
            if (!value.is_object())
                bad("\"" + key + "\" must be an object");
            else
                for (const auto& [name, list] : value.items()) {
                    if (!isStringArray(list))
                        bad("\"" + key + "\"/\"" + name + "\" must be an array of names");
                    else
                        for (const auto& n : list) target[name].insert(n.get<std::string>());
                }
        } else if (key == "layouts") {
            if (!value.is_object()) {
                bad("\"layouts\" must be an object");
                continue;
            }
            for (const auto& [layout, widgets] : value.items()) {
                if (!widgets.is_array()) {
                    bad("layout " + layout + ": must be an array of {tag, type[, parentTag]}");
                    continue;
                }
                // Creates the entry even for an empty array, so a layout can be required to exist
                // without naming a single widget.
                auto& list = req.layouts[layout];
                for (const auto& w : widgets) {
                    // The order matters: is_object() guards contains(), and contains() guards the
                    // [] on a const object, which must not be used with an absent key. A missing
                    // type passes and leaves r.type empty, which turns off the type comparison in
                    // checkLayoutWidgets.
                    if (!w.is_object() || !w.contains("tag") || !w["tag"].is_number_integer() ||
                        (w.contains("type") && !w["type"].is_string()) ||
                        (w.contains("parentTag") && !w["parentTag"].is_number_integer())) {
                        bad("layout " + layout + ": entry " + w.dump() +
                            " needs an integer tag, a type string, "
                            "an optional integer parentTag");
                        continue;
                    }
                    Requirements::Widget r;
                    r.tag = w["tag"].get<long long>();
                    r.type = w.value("type", "");
                    // Kept apart from parentTag, since the default of -1 alone could not be told
                    // from a parentTag of -1 written in the file.
                    r.hasParent = w.contains("parentTag");
                    // value() returns the type of its default, so the LL keeps large tags from
                    // being narrowed to int.
                    r.parentTag = w.value("parentTag", -1LL);
                    r.from = from;
                    list.push_back(r);
                }
            }
        } else {
            bad("unknown key \"" + key + "\" (files, layouts, armatures, sheets)");
        }
    }
}

// Every frame name of every sheet in the tree, for layouts that name frames.
std::set<std::string> allFrames(const fs::path& tree, std::vector<std::string>& problems) {
    std::set<std::string> frames;
    for (const auto& file : filesBelow(tree)) {
        if (file.extension() != ".plist") continue;
        std::string rel = file.lexically_relative(tree).generic_string();
        auto text = readFile(file);
        // An unreadable file and one that does not parse both end up as an empty plist and give
        // the same message.
        auto plist = text ? readPlist(*text) : std::nullopt;
        if (!plist) {
            problems.push_back(rel + ": not a version 1 sprite sheet");
            continue;
        }
        for (const auto& [name, r] : plist->frames) {
            // Inserted before the bounds test, so a frame that lies outside its picture is
            // reported for that alone and not again as an unknown name by the layout check.
            frames.insert(name);
            // The picture size is the one the plist states; the image itself is not opened. In a
            // picture 100 wide, a frame at x 90 with width 10 ends at 100 and fits, while width 11
            // is reported.
            if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 ||
                r.x + r.width > plist->width || r.y + r.height > plist->height) {
                problems.push_back(rel + ": frame " + name + " lies outside the " +
                                   std::to_string(plist->width) + " x " +
                                   std::to_string(plist->height) + " picture");
            }
        }
    }
    return frames;
}

// The first widget with the tag, depth first in document order, as the game's lookup finds it.
const json* findTag(const json& root, long long tag) {
    const json* found = nullptr;
    forEachWidget(root, [&](const json& w, const json*, const std::string&) {
        // The callback has no way to end the walk, so the test of found keeps later widgets with
        // the same tag from replacing the first. A widget without a tag counts as -1.
        if (!found && w.value("tag", -1LL) == tag) found = &w;
    });
    return found;
}

// Looks one level down only, unlike findTag. The result points into parent and is valid only as
// long as that JSON lives.
const json* findChildTag(const json& parent, long long tag) {
    auto it = parent.find("children");
    if (it == parent.end() || !it->is_array()) return nullptr;
    for (const auto& c : *it) {
        if (c.is_object() && c.value("tag", -1LL) == tag) return &c;
    }
    return nullptr;
}

// A widget without parentTag is looked up from the root; with parentTag, among the direct
// children of the first widget carrying that tag, as a scene that fetches the parent first
// does.
void checkLayoutWidgets(const fs::path& tree, const std::string& layout,
                        const std::vector<Requirements::Widget>& wanted,
                        std::vector<std::string>& problems) {
    auto j = readJson(tree / layout);
    if (!j) {
        // With no widgets listed there is no entry to take a file name from, so the message names
        // the directory instead.
        std::string from = wanted.empty() ? "assets/required" : wanted.front().from;
        problems.push_back(layout + ": layout missing or not JSON (required by " + from + ")");
        return;
    }
    if (!j->contains("root")) return;  // the tree-wide layout check reports it
    const json& root = (*j)["root"];
    for (const auto& w : wanted) {
        std::string what =
            layout + ": tag " + std::to_string(w.tag) + (w.type.empty() ? "" : " (" + w.type + ")");
        std::string required = " (required by " + w.from + ")";
        const json* widget = nullptr;
        if (w.hasParent) {
            const json* parent = findTag(root, w.parentTag);
            if (!parent) {
                problems.push_back(what + ": parent tag " + std::to_string(w.parentTag) +
                                   " missing" + required);
                continue;
            }
            widget = findChildTag(*parent, w.tag);
            if (!widget) {
                // This second search only sharpens the message: it tells a widget that sits
                // elsewhere in the layout from a tag that is nowhere in it.
                const json* elsewhere = findTag(root, w.tag);
                problems.push_back(what + " is not a direct child of tag " +
                                   std::to_string(w.parentTag) +
                                   (elsewhere ? "" : " (no widget has that tag)") + required);
                continue;
            }
        } else {
            widget = findTag(root, w.tag);
            if (!widget) {
                problems.push_back(what + " missing" + required);
                continue;
            }
        }
        std::string type = widget->value("type", "");
        // The type is compared only when the requirement names one; a widget without a type then
        // shows up as a mismatch with an empty name.
        if (!w.type.empty() && type != w.type) {
            problems.push_back(layout + ": tag " + std::to_string(w.tag) + " is " + type +
                               ", expected " + w.type);
        }
    }
}

// The paths follow from the name: "hero" needs picLMF/ani/hero/hero.ExportJson, hero0.plist and
// hero0.png. Without a readable description the check stops, as both the animations and the bones
// come from it.
void checkArmature(const fs::path& tree, const std::string& name,
                   const std::set<std::string>& animations, std::vector<std::string>& problems) {
    const std::string base = "picLMF/ani/" + name + "/" + name;
    auto description = readFile(tree / (base + ".ExportJson"));
    std::vector<std::string> parseProblems;  // the tree-wide armature check lists them
    auto data = description ? engine::readArmature(*description, parseProblems) : std::nullopt;
    if (!data) {
        problems.push_back(base + ".ExportJson: armature " + name + " missing or invalid");
        return;
    }
    for (const auto& a : animations) {
        if (!data->findAnimation(a))
            problems.push_back(base + ".ExportJson: armature " + name + " has no animation " + a);
    }
    auto text = readFile(tree / (base + "0.plist"));
    auto plist = text ? readPlist(*text) : std::nullopt;
    if (!plist) problems.push_back(base + "0.plist: sheet of armature " + name + " missing");
    // Tested before the return for a missing sheet, so an armature lacking both sheet and picture
    // gets both lines.
    if (!fs::is_regular_file(tree / (base + "0.png")))
        problems.push_back(base + "0.png: picture of armature " + name + " missing");
    if (!plist) return;
    for (const auto& bone : data->bones) {
        // A bone with an empty display names no frame, so there is nothing to look up.
        if (!bone.display.empty() && !plist->frames.count(bone.display)) {
            problems.push_back(base + "0.plist: frame " + bone.display + " of bone " + bone.name +
                               " missing");
        }
    }
}

// Looks for the frames in this one sheet, whereas the layout check accepts a frame from any sheet
// of the tree.
void checkSheet(const fs::path& tree, const std::string& plistPath,
                const std::set<std::string>& frames, std::vector<std::string>& problems) {
    auto text = readFile(tree / plistPath);
    auto plist = text ? readPlist(*text) : std::nullopt;
    if (!plist) {
        problems.push_back(plistPath + ": sheet missing or invalid");
        return;
    }
    for (const auto& f : frames) {
        if (!plist->frames.count(f)) problems.push_back(plistPath + ": frame " + f + " missing");
    }
}

// Every layout in the tree must be one the game reads and point only at pictures that exist.
void checkTreeLayouts(const fs::path& tree, const std::set<std::string>& frames,
                      std::vector<std::string>& problems) {
    for (const auto& file : filesBelow(tree)) {
        if (file.extension() != ".json" || file.filename().string().front() == '.') continue;
        std::string rel = file.lexically_relative(tree).generic_string();
        // rfind at position 0 is a prefix test, so only the .assetc directory at the top of the
        // tree is skipped.
        if (rel.rfind(".assetc/", 0) == 0) continue;
        auto text = readFile(file);
        std::vector<std::string> layoutProblems;
        if (!text) layoutProblems.push_back("cannot read");
        auto j = text ? engine::readLayout(*text, layoutProblems) : std::nullopt;
        // The reader's messages do not pass through the shared list directly, because the path has
        // to be put in front of each. They are listed even if a layout came back.
        for (const auto& p : layoutProblems) problems.push_back(rel + ": " + p);
        if (!j) continue;
        for (const auto& ref : pictureRefs(*j)) {
            // A reference marked as a frame is never looked up on disk. One that is not marked
            // passes either as an existing file or as a frame name.
            bool isFile = !ref.isFrame && isSafeRelativePath(ref.value) &&
                          fs::is_regular_file(tree / ref.value);
            if (!isFile && !frames.count(ref.value)) {
                problems.push_back(rel + ": " + ref.widget + " " + ref.field + " \"" + ref.value +
                                   "\" is neither a file " + "nor a sheet frame");
            }
        }
    }
}

// Every armature description in the tree must be one the game reads, required or not.
void checkTreeArmatures(const fs::path& tree, std::vector<std::string>& problems) {
    for (const auto& file : filesBelow(tree)) {
        if (file.extension() != ".ExportJson") continue;
        std::string rel = file.lexically_relative(tree).generic_string();
        auto text = readFile(file);
        // Only the messages matter here; the armature that readArmature returns is dropped.
        std::vector<std::string> armatureProblems;
        if (!text)
            armatureProblems.push_back("cannot read");
        else
            engine::readArmature(*text, armatureProblems);
        for (const auto& p : armatureProblems) problems.push_back(rel + ": " + p);
    }
}

}  // namespace

// True means this call added no problems; those already in the list do not count. With three lines
// before and three after, the result is true.
bool loadRequirements(const fs::path& dir, Requirements& req, std::vector<std::string>& problems) {
    size_t before = problems.size();
    for (const auto& file : filesBelow(dir)) {
        if (file.extension() != ".json") continue;
        auto j = readJson(file);
        if (!j || !j->is_object()) {
            problems.push_back(file.string() + ": not a JSON object");
            continue;
        }
        mergeOne(*j, file.filename().string(), req, problems);
    }
    return problems.size() == before;
}

std::vector<std::string> validateTree(const fs::path& tree, const Requirements& req) {
    std::vector<std::string> problems;
    for (const auto& [file, from] : req.files) {
        // A path that isSafeRelativePath rejects is reported as missing without being looked up on
        // disk.
        if (!isSafeRelativePath(file) || !fs::is_regular_file(tree / file)) {
            problems.push_back(file + ": file missing (required by " + from + ")");
        }
    }
    for (const auto& [layout, widgets] : req.layouts)
        checkLayoutWidgets(tree, layout, widgets, problems);
    for (const auto& [name, animations] : req.armatures)
        checkArmature(tree, name, animations, problems);
    for (const auto& [plist, frames] : req.sheets) checkSheet(tree, plist, frames, problems);
    // Runs after the checks of single requirements but before checkTreeLayouts, which would report
    // every frame reference as unknown if the set were still empty.
    std::set<std::string> frames = allFrames(tree, problems);
    checkTreeLayouts(tree, frames, problems);
    checkTreeArmatures(tree, problems);
    // hardware_concurrency() may return 0 when the number is unknown, so the count passed on is at
    // least 1.
    std::vector<std::string> levels = sound::checkSoundLevels(
        tree, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    problems.insert(problems.end(), levels.begin(), levels.end());
    return problems;
}

}  // namespace assetc
