#pragma once

#include "tools/assetc/BuildUnit.h"

namespace assetc {

// Units for assets/layouts/<runtime path>.json: checked against the layout schema, copied.
bool collectLayouts(const BuildContext& ctx, std::vector<BuildUnit>& units);

}  // namespace assetc
