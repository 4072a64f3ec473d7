#pragma once

#include "tools/assetc/BuildUnit.h"

namespace assetc {

struct BuildStats {
    int built = 0;
    int upToDate = 0;
    int failed = 0;
    int removed = 0;  // outputs of sources that no longer exist
};

// Builds every source kind into ctx.out, skipping units whose inputs did not change.
bool buildAssets(const BuildContext& ctx, BuildStats* stats = nullptr);

}  // namespace assetc
