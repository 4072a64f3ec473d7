/*
 * Registers the speech script as one build unit that copies it unchanged into the runtime tree.
 * Collecting only checks that the script exists; reading and writing wait until the unit is run.
 */
#include "tools/assetc/CaptionScript.h"

#include "tools/assetc/FileIo.h"
#include "tools/assetc/Report.h"

namespace assetc {

bool collectCaptionScript(const BuildContext& ctx, std::vector<BuildUnit>& units) {
    const fs::path script = ctx.src / "sounds" / "script.tsv";
    std::error_code ec;
    if (!fs::exists(script, ec)) return true;  // a tree without speech has no captions
    BuildUnit unit;
    unit.id = "snd/script.tsv";
    unit.inputs = {script};
    unit.outputs = {unit.id};
    // Holds its own copies of both paths, because it is called after this function has returned.
    unit.run = [script, runtime = unit.id](const BuildContext& c) {
        auto text = readFile(script);
        if (!text) {
            report("%s: cannot read", script.string().c_str());
            return false;
        }
        if (!writeFileAtomic(c.out / runtime, *text)) {
            report("%s: cannot write", runtime.c_str());
            return false;
        }
        return true;
    };
    units.push_back(std::move(unit));
    return true;
}

}  // namespace assetc
