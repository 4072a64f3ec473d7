#pragma once

#include "tools/assetc/BuildUnit.h"

namespace assetc {

// Units for assets/pictures/: "<runtime path>.svg" and "<runtime path>.alias" files.
bool collectPictures(const BuildContext& ctx, std::vector<BuildUnit>& units);

}  // namespace assetc
