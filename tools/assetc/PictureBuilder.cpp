/*
 * Turns the sources under the pictures folder into build units, each of which yields a 1x picture
 * and its 2x twin. Collecting only checks names and records the work; rendering and writing happen
 * later, when a unit's run is called with a context. An .svg is its own source, while an .alias
 * borrows the SVG of another picture, and both kinds end in the same pictureUnit.
 */
#include "tools/assetc/PictureBuilder.h"

#include "tools/assetc/FileIo.h"
#include "tools/assetc/PictureWriter.h"
#include "tools/assetc/Report.h"
#include "tools/assetc/SvgRenderer.h"

#include <cctype>

namespace assetc {

namespace {

BuildUnit pictureUnit(const std::string& runtime, std::vector<fs::path> inputs,
                      const fs::path& svg) {
    BuildUnit unit;
    unit.id = runtime;
    unit.inputs = std::move(inputs);
    unit.outputs = {runtime, twicePath(runtime)};
    PictureKind kind = pictureKindOf(runtime);
    // Only these two kinds have their bytes changed by writePicture's shift, so other units give
    // the same output whatever the shift is.
    unit.usesShift = kind == PictureKind::ObfuscatedPng || kind == PictureKind::ObfuscatedJpeg;
    // The lambda keeps its own copies of runtime and svg because it runs after this call has
    // returned. The output folder and the shift come from the context given at run time.
    unit.run = [runtime, svg](const BuildContext& c) {
        auto png = renderSvgFilePair(svg);
        return png && writePicture(png->once, c.out / runtime, c.shift) &&
               writePicture(png->twice, c.out / twicePath(runtime), c.shift);
    };
    return unit;
}

std::string trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
    return s.substr(start);
}

// Notes and the artists' generator scripts may sit beside the sources.
bool isNote(const std::string& name) {
    for (const char* ext : {".md", ".txt", ".py", ".sh"}) {
        if (endsWith(name, ext)) return true;
    }
    return false;
}

}  // namespace

bool collectPictures(const BuildContext& ctx, std::vector<BuildUnit>& units) {
    const fs::path root = ctx.src / "pictures";
    bool ok = true;
    for (const auto& file : filesBelow(root)) {
        std::string name = file.filename().string();
        if (endsWith(name, ".svg")) {
            std::string runtime = runtimePathOf(file, root, ".svg");
            if (!isPicturePath(runtime)) {
                report("%s: the name must end in .png.svg, .jpg.svg, .ruvex.svg or .rxjpg.svg",
                       file.string().c_str());
                ok = false;
                // Carries on after a bad name, so one run reports the bad sources together; the
                // false result is kept in ok.
                continue;
            }
            units.push_back(pictureUnit(runtime, {file}, file));
        } else if (endsWith(name, ".alias")) {
            std::string runtime = runtimePathOf(file, root, ".alias");
            // The newline an editor leaves at the end has to go, or the name would match no file:
            // "ui/ok.png\n" becomes "ui/ok.png" and leads to ui/ok.png.svg.
            std::string target = trimmed(readFile(file).value_or(""));
            fs::path svg = root / (target + ".svg");
            if (!isPicturePath(runtime) || !isSafeRelativePath(target) ||
                !fs::is_regular_file(svg)) {
                report("%s: must name the runtime path of another picture source (found \"%s\")",
                       file.string().c_str(), target.c_str());
                ok = false;
                continue;
            }
            // Both files are inputs, since the picture changes when the alias names another target
            // as well as when the SVG is redrawn. The format follows the alias's own ending:
            // b.jpg.alias naming a.png gives a JPEG of the same drawing.
            units.push_back(pictureUnit(runtime, {file, svg}, svg));
        } else if (!isNote(name)) {
            // A stray file is only reported; ok stays as it was, so it does not fail the
            // collection.
            report("%s: ignored (pictures are <runtime path>.svg or .alias)",
                   file.string().c_str());
        }
    }
    return ok;
}

}  // namespace assetc
