#pragma once

#include "tools/assetc/Surface.h"
#include "tools/assetc/TreePictures.h"

#include <nlohmann/json.hpp>

namespace assetc {

// Composites a UI layout from its widget tree onto dst: every visible picture at its
// position, anchor, size, scale and rotation, panels' colours, in z-order. Text widgets are
// not drawn. `origin`/`scale` map design units (y up) to dst pixels (y down).
void renderLayout(const nlohmann::json& layout, TreePictures& pictures, SDL_Surface* dst,
                  double originX, double originY, double scale);

}  // namespace assetc
