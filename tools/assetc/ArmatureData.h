#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetc {

struct BoneTransform {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, opacity = 255;
};

struct ArmatureBone {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root bone
    BoneTransform rest;
    int z = 0;
    std::string display;
    double anchorX = 0.5, anchorY = 0.5;
};

// A keyframe keeps only the fields it sets; the others carry on from the one before.
struct Keyframe {
    int frame = 0;
    std::map<std::string, double> values;
};

struct ArmatureAnimation {
    std::string name;
    double frameRate = 24;
    bool loop = false;
    int duration = 0;
    std::map<int, std::vector<Keyframe>> tracks;  // bone index -> keyframes
};

struct ArmatureData {
    std::string name;
    std::vector<ArmatureBone> bones;
    std::vector<ArmatureAnimation> animations;

    const ArmatureAnimation* animation(const std::string& name) const;
};

// Reads and checks an .ExportJson description (version 1): one line per problem.
std::optional<ArmatureData> parseArmature(const nlohmann::json& j, std::vector<std::string>& problems);

// Local transform of every bone at `frame` of the animation (rest pose plus the interpolated
// track offsets/factors), in bone order.
std::vector<BoneTransform> evaluatePose(const ArmatureData& data, const ArmatureAnimation& anim, double frame);

}  // namespace assetc
