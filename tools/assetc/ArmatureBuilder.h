#pragma once

#include "tools/assetc/BuildUnit.h"

namespace assetc {

// Units for assets/armatures/<Name>/: rig.json checked and copied as
// picLMF/ani/<Name>/<Name>.ExportJson, parts/*.svg packed into <Name>0.plist + <Name>0.png.
bool collectArmatures(const BuildContext& ctx, std::vector<BuildUnit>& units);

}  // namespace assetc
