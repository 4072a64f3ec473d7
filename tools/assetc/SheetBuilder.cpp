/*
 * Packs a folder of SVG frames into one sheet picture, with a plist that says where each frame
 * lies and a 2x copy of the picture. collectSheets finds and checks the folders and records a unit
 * for each good one; running the unit calls buildSheet, which renders, packs, composes and writes.
 * Inside buildSheet the index i ties together the frames, both sets of pictures and the packed
 * rectangles, so none of these lists may be reordered alone.
 */
#include "tools/assetc/SheetBuilder.h"

#include "tools/assetc/FileIo.h"
#include "tools/assetc/ParallelFor.h"
#include "tools/assetc/PictureWriter.h"
#include "tools/assetc/PlistWriter.h"
#include "tools/assetc/Report.h"
#include "tools/assetc/SvgRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace assetc {

std::vector<SheetFrame> sheetFramesIn(const fs::path& dir) {
    std::vector<SheetFrame> frames;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and collectSheets turns an empty list down.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string file = e.path().filename().string();
        if (e.is_regular_file() && endsWith(file, ".svg")) {
            // Drops just the ".svg", so "hero.png.svg" becomes the frame "hero.png".
            frames.emplace_back(file.substr(0, file.size() - 4), e.path());
        }
    }
    // Directory order is unspecified; sorting by name hands the packer the same sequence on every
    // run.
    std::sort(frames.begin(), frames.end());
    return frames;
}

namespace {

// The 2x sheet: every frame at twice the place and size it has on the 1x sheet, so the one
// plist (in 1x pixels, the design units) describes both.
bool writeTwiceSheet(const std::vector<Surface>& twice, const PackResult& packed,
                     const fs::path& out, int shift) {
    Surface sheet = createSurface(2 * packed.width, 2 * packed.height);
    if (!sheet) return false;
    // Doubling the packed places keeps the two sheets in step: a frame at (34, 10) on the 1x sheet
    // goes to (68, 20) here. This relies on each 2x picture being exactly twice its 1x one, which
    // renderSvgFilePair arranges.
    for (size_t i = 0; i < twice.size(); ++i)
        placeSurface(twice[i].get(), sheet.get(), 2 * packed.rects[i].x, 2 * packed.rects[i].y);
    return writePicture(sheet.get(), out, shift);
}

}  // namespace

bool buildSheet(const std::vector<SheetFrame>& frames, const fs::path& plistOut,
                const fs::path& pictureOut, const fs::path& twiceOut, int shift, int jobs) {
    // Sized before the threads start, so each call of the body writes only its own slot i and
    // needs no lock.
    std::vector<Surface> pictures(frames.size()), twice(frames.size());
    bool rendered = parallelFor(frames.size(), jobs, [&](size_t i) {
        auto pair = renderSvgFilePair(frames[i].second);
        if (!pair) return false;
        pictures[i] = decodePicture(pair->once);
        twice[i] = decodePicture(pair->twice);
        return pictures[i] != nullptr && twice[i] != nullptr;
    });
    // Also guards the loop below, which reads the width and height of each picture without a null
    // check.
    if (!rendered) return false;
    std::vector<PackRect> sizes;
    // Only the sizes go in; the places come back in the same order, which is why rects[i] belongs
    // to frames[i].
    for (const auto& p : pictures) sizes.push_back({0, 0, p->w, p->h});
    auto packed = packRects(sizes);
    if (!packed) {
        report("%s: frames do not fit in one 4096 x 4096 picture", plistOut.string().c_str());
        return false;
    }
    Surface sheet = createSurface(packed->width, packed->height);
    if (!sheet) return false;
    std::map<std::string, PackRect> rects;
    for (size_t i = 0; i < frames.size(); ++i) {
        placeSurface(pictures[i].get(), sheet.get(), packed->rects[i].x, packed->rects[i].y);
        rects[frames[i].first] = packed->rects[i];
    }
    // The plist comes last, so when either picture cannot be written the function returns without
    // putting out a plist that describes it.
    if (!writePicture(sheet.get(), pictureOut, shift) ||
        !writeTwiceSheet(twice, *packed, twiceOut, shift))
        return false;
    if (!writeFileAtomic(plistOut, writePlist(rects, packed->width, packed->height))) {
        report("%s: cannot write", plistOut.string().c_str());
        return false;
    }
    return true;
}

bool collectSheets(const BuildContext& ctx, std::vector<BuildUnit>& units) {
    const fs::path root = ctx.src / "sheets";
    bool ok = true;
    for (const auto& file : filesBelow(root)) {
        if (file.filename() != "sheet.json") continue;
        const fs::path dir = file.parent_path();
        // The folder's path below the root is the plist's runtime path:
        // sheets/ui/icons.plist/sheet.json gives ui/icons.plist.
        const std::string plist = dir.lexically_relative(root).generic_string();
        auto text = readFile(file);
        // Parsing without exceptions gives a discarded value for bad JSON, and an unreadable file
        // gives null. Neither is an object, so the one test below catches both.
        auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!j.is_object() || !j.contains("picture") || !j["picture"].is_string()) {
            report("%s: needs {\"picture\": \"<picture path beside the plist>\"}",
                   file.string().c_str());
            ok = false;
            continue;
        }
        const std::string picture = j["picture"].get<std::string>();
        // The picture is named relative to the plist's folder: ui/icons.plist with "icons.png"
        // gives ui/icons.png.
        const std::string picturePath = (fs::path(plist).parent_path() / picture).generic_string();
        auto frames = sheetFramesIn(dir);
        // Holds the first problem found, so a folder gets one message; the loop then goes on to
        // the other folders.
        std::string problem;
        if (!endsWith(plist, ".plist"))
            problem = "folder name must end in .plist";
        else if (!isSafeRelativePath(picture) || !isPicturePath(picture))
            problem = "bad picture path \"" + picture + "\"";
        else if (frames.empty())
            problem = "no <frame>.svg files";
        if (!problem.empty()) {
            report("%s: %s", dir.string().c_str(), problem.c_str());
            ok = false;
            continue;
        }
        BuildUnit unit;
        unit.id = plist;
        unit.inputs.push_back(file);
        // Each frame counts as an input beside sheet.json, since redrawing any one of them changes
        // the sheet.
        for (const auto& f : frames) unit.inputs.push_back(f.second);
        unit.outputs = {plist, picturePath, twicePath(picturePath)};
        PictureKind kind = pictureKindOf(picture);
        unit.usesShift = kind == PictureKind::ObfuscatedPng || kind == PictureKind::ObfuscatedJpeg;
        // The frame list is copied at collection time, so the unit draws the same files it listed
        // as inputs, even if the folder has changed since.
        unit.run = [frames, plist, picturePath](const BuildContext& c) {
            return buildSheet(frames, c.out / plist, c.out / picturePath,
                              c.out / twicePath(picturePath), c.shift, c.jobs);
        };
        units.push_back(std::move(unit));
    }
    return ok;
}

}  // namespace assetc
