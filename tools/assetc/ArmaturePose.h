#pragma once

#include <vector>

#include "engine/formats/ArmatureFormat.h"

namespace assetc {

// Local transform of every bone at `frame` of the animation (the rest pose with the
// interpolated track applied), in bone order.
std::vector<engine::BonePose> evaluatePose(const engine::ArmatureData& data,
                                           const engine::AnimationData& anim, float frame);

}  // namespace assetc
