#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Limits of an armature description; anything beyond them is a broken file, not a big figure.
struct ArmatureLimits {
    static constexpr size_t kMaxBones = 256;
    static constexpr size_t kMaxAnimations = 64;
    static constexpr size_t kMaxKeyframes = 100000;
    static constexpr double kMaxMagnitude = 100000;
};

// The pose of one bone: offsets from the rest pose for x, y and rotation, factors for scale.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, opacity = 255;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    int z = 0;
    std::string display;  // sprite-frame name, "" for none
    float anchorX = 0.5f, anchorY = 0.5f;
};

struct Keyframe {
    float frame = 0;
    BonePose pose;  // every field filled (left-out fields carry the previous keyframe's value)
};

struct AnimationData {
    std::string name;
    float frameRate = 24;
    bool loop = false;
    float duration = 0;                         // frames
    std::vector<std::vector<Keyframe>> tracks;  // per bone index; empty = rest pose

    // The pose of a bone at a frame: linear between keyframes, the first keyframe's values
    // before it and the last one's after it.
    BonePose poseAt(size_t bone, float frame) const;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<AnimationData> animations;

    const AnimationData* findAnimation(const std::string& name) const;
};

// The bone's own transform in a pose, relative to its parent: rest position and rotation plus
// the pose's offsets, rest scale times its factors; the opacity is the pose's.
BonePose posedBone(const BoneData& bone, const BonePose& pose);

// The armature described by `text` when it is complete and valid; otherwise nothing, and every
// problem found appended to `problems`, one line each naming the bone, animation or track.
std::optional<ArmatureData> readArmature(const std::string& text,
                                         std::vector<std::string>& problems);

}  // namespace engine
