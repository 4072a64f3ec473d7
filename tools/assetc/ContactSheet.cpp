#include "tools/assetc/ContactSheet.h"

#include "tools/assetc/Report.h"

namespace assetc {

bool writeContactSheets(const std::filesystem::path& tree, const std::filesystem::path& outDir, int jobs) {
    report("contact-sheet: %s -> %s: not written yet", tree.string().c_str(), outDir.string().c_str());
    return false;
}

}  // namespace assetc
