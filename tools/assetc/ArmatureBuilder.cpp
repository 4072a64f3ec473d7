/*
 * Makes one build unit for each figure folder, in two stages. While collecting, the rig is parsed
 * and checked against its parts, and a faulty figure is reported and left out while the rest carry
 * on; the result is then false. Later the unit's run copies the rig and packs the parts into a
 * sheet, without repeating the checks.
 */
#include "tools/assetc/ArmatureBuilder.h"

#include "engine/formats/ArmatureFormat.h"

#include "tools/assetc/FileIo.h"
#include "tools/assetc/PictureWriter.h"
#include "tools/assetc/Report.h"
#include "tools/assetc/SheetBuilder.h"

#include <algorithm>
#include <set>

namespace assetc {

namespace {

// Problems of one rig: its own schema, its name, and every display having a part.
std::vector<std::string> rigProblems(const std::string& name, const std::string& text,
                                     const std::vector<SheetFrame>& parts) {
    std::vector<std::string> problems;
    auto data = engine::readArmature(text, problems);
    // The checks below need the parsed rig, so an unreadable one returns with the reader's
    // messages alone.
    if (!data) return problems;
    if (data->name != name)
        problems.push_back("\"name\" is \"" + data->name + "\" but the folder is \"" + name + "\"");
    std::set<std::string> partNames;
    for (const auto& p : parts) partNames.insert(p.first);
    for (const auto& bone : data->bones) {
        // A bone with an empty display needs no part; it is legal and skipped.
        if (!bone.display.empty() && !partNames.count(bone.display)) {
            problems.push_back("bone \"" + bone.name + "\" shows \"" + bone.display +
                               "\" but parts/" + bone.display + ".svg does not exist");
        }
    }
    return problems;
}

}  // namespace

bool collectArmatures(const BuildContext& ctx, std::vector<BuildUnit>& units) {
    const fs::path root = ctx.src / "armatures";
    std::error_code ec;
    // A source tree with no armatures folder is no error: it simply adds no units.
    if (!fs::is_directory(root, ec)) return true;
    std::vector<fs::path> dirs;
    for (const auto& e : fs::directory_iterator(root, ec)) {
        if (e.is_directory()) dirs.push_back(e.path());
    }
    // Directory iteration has no set order; sorting keeps units and messages in the same order on
    // every run.
    std::sort(dirs.begin(), dirs.end());
    bool ok = true;
    for (const auto& dir : dirs) {
        const std::string name = dir.filename().string();
        const fs::path rig = dir / "rig.json";
        auto text = readFile(rig);
        // Folders without a rig or parts (the armature makers' own scripts) are not figures.
        if (!text && !fs::exists(dir / "parts", ec)) continue;
        // Parts without a rig do mean an unfinished figure, so this fails the build instead of
        // being passed over.
        if (!text) {
            report("%s: rig.json missing", dir.string().c_str());
            ok = false;
            continue;
        }
        auto parts = sheetFramesIn(dir / "parts");
        auto problems = rigProblems(name, *text, parts);
        for (const auto& p : problems) report("%s: %s", rig.string().c_str(), p.c_str());
        if (!problems.empty()) {
            ok = false;
            continue;
        }
        const std::string base = "picLMF/ani/" + name + "/" + name;
        BuildUnit unit;
        // The id doubles as the first output's path: a folder named Cat gives
        // picLMF/ani/Cat/Cat.ExportJson, relative to the output directory.
        unit.id = base + ".ExportJson";
        // The rig goes first because the report on clashing outputs names a unit by its first
        // input.
        unit.inputs.push_back(rig);
        for (const auto& p : parts) unit.inputs.push_back(p.second);
        unit.outputs = {unit.id, base + "0.plist", base + "0.png", twicePath(base + "0.png")};
        // Captured by value, since the unit runs after this loop's locals are gone. The list of
        // parts is thus fixed at collection, while the rig's bytes are read again.
        unit.run = [parts, base, rig](const BuildContext& c) {
            auto bytes = readFile(rig);
            if (!bytes || !writeFileAtomic(c.out / (base + ".ExportJson"), *bytes)) {
                report("%s: cannot write %s.ExportJson", rig.string().c_str(), base.c_str());
                return false;
            }
            return buildSheet(parts, c.out / (base + "0.plist"), c.out / (base + "0.png"),
                              c.out / twicePath(base + "0.png"), c.shift, c.jobs);
        };
        units.push_back(std::move(unit));
    }
    return ok;
}

}  // namespace assetc
