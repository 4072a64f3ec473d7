/*
 * Makes one build unit for each .json file below the layouts folder. Collecting only looks at file
 * names; reading, checking with the engine's own layout reader and writing happen when the unit
 * runs. A layout with problems is reported and not written.
 */
#include "tools/assetc/LayoutBuilder.h"

#include "engine/formats/LayoutFormat.h"

#include "tools/assetc/FileIo.h"
#include "tools/assetc/Report.h"

namespace assetc {

bool collectLayouts(const BuildContext& ctx, std::vector<BuildUnit>& units) {
    const fs::path root = ctx.src / "layouts";
    bool ok = true;
    for (const auto& file : filesBelow(root)) {
        std::string runtime = runtimePathOf(file, root, "");
        if (!endsWith(runtime, ".json")) {
            if (!endsWith(runtime, ".md")) {
                report("%s: ignored (layouts are .json files)", file.string().c_str());
            }
            continue;
        }
        BuildUnit unit;
        unit.id = runtime;
        unit.inputs = {file};
        unit.outputs = {runtime};
        unit.run = [file, runtime](const BuildContext& c) {
            auto text = readFile(file);
            std::vector<std::string> problems;
            if (!text)
                problems.push_back("cannot read");
            else
                engine::readLayout(*text, problems);
            for (const auto& p : problems) report("%s: %s", file.string().c_str(), p.c_str());
            // An unreadable file has also added a problem, so past this point the text is present.
            // It is written unchanged, not rebuilt from the parsed layout.
            if (!problems.empty()) return false;
            if (!writeFileAtomic(c.out / runtime, *text)) {
                report("%s: cannot write", runtime.c_str());
                return false;
            }
            return true;
        };
        units.push_back(std::move(unit));
    }
    return ok;
}

}  // namespace assetc
