/*
 * Poses each bone on its own, so entry b belongs to data.bones[b]; tracks are looked up by that
 * index, so `anim` must come from `data`.
 */
#include "tools/assetc/ArmaturePose.h"

namespace assetc {

std::vector<engine::BonePose> evaluatePose(const engine::ArmatureData& data,
                                           const engine::AnimationData& anim, float frame) {
    std::vector<engine::BonePose> pose;
    pose.reserve(data.bones.size());
    for (size_t b = 0; b < data.bones.size(); ++b)
        pose.push_back(engine::posedBone(data.bones[b], anim.poseAt(b, frame)));
    return pose;
}

}  // namespace assetc
