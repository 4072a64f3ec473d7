#pragma once

#include "engine/formats/ArmatureFormat.h"
#include "tools/assetc/Affine.h"
#include "tools/assetc/Surface.h"
#include "tools/assetc/TreePictures.h"

#include <string>

namespace assetc {

struct PoseBounds {
    double left = 0, bottom = 0, right = 0, top = 0;  // figure space, y up
    bool empty = true;
};

// Where the figure's frames lie in this pose, in figure space.
PoseBounds poseBounds(const engine::ArmatureData& data, const std::vector<engine::BonePose>& pose,
                      TreePictures& pictures, const std::string& plistPath);

// Draws the pose: every bone's frame with its anchor at the bone's origin, by z then bone
// order. figureToDst maps figure space (y up) to dst pixels.
void renderPose(const engine::ArmatureData& data, const std::vector<engine::BonePose>& pose,
                TreePictures& pictures, const std::string& plistPath, const Affine& figureToDst,
                SDL_Surface* dst);

}  // namespace assetc
