#include "engine/armature/ArmatureData.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr size_t kMaxBones = 256;
constexpr size_t kMaxAnimations = 64;
constexpr size_t kMaxKeyframes = 100000;
constexpr float kMaxMagnitude = 100000;

struct ParseError {
    std::string what;
};

float number(const json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw ParseError{std::string("\"") + key + "\" is not a number"};
    float v = it->get<float>();
    if (!std::isfinite(v) || std::fabs(v) > kMaxMagnitude)
        throw ParseError{std::string("\"") + key + "\" is out of range"};
    return v;
}

std::string text(const json& object, const char* key, const char* fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) throw ParseError{std::string("\"") + key + "\" is not a string"};
    return it->get<std::string>();
}

const json& member(const json& object, const char* key, json::value_t type) {
    auto it = object.find(key);
    if (it == object.end()) throw ParseError{std::string("missing \"") + key + "\""};
    if (it->type() != type) throw ParseError{std::string("\"") + key + "\" has the wrong type"};
    return *it;
}

BoneData parseBone(const json& b, const std::map<std::string, int>& earlier) {
    if (!b.is_object()) throw ParseError{"a bone is not an object"};
    BoneData bone;
    bone.name = text(b, "name", "");
    if (bone.name.empty()) throw ParseError{"a bone has no name"};
    if (earlier.count(bone.name)) throw ParseError{"bone \"" + bone.name + "\" appears twice"};
    std::string parent = text(b, "parent", "");
    if (!parent.empty()) {
        auto it = earlier.find(parent);
        if (it == earlier.end())
            throw ParseError{"bone \"" + bone.name + "\" names parent \"" + parent +
                             "\", which is not an earlier bone"};
        bone.parent = it->second;
    }
    bone.x = number(b, "x", 0);
    bone.y = number(b, "y", 0);
    bone.rotation = number(b, "rotation", 0);
    bone.scaleX = number(b, "scaleX", 1);
    bone.scaleY = number(b, "scaleY", 1);
    bone.z = static_cast<int>(number(b, "z", 0));
    bone.display = text(b, "display", "");
    bone.anchorX = number(b, "anchorX", 0.5f);
    bone.anchorY = number(b, "anchorY", 0.5f);
    return bone;
}

std::vector<Keyframe> parseTrack(const json& keys, const std::string& bone, size_t& budget) {
    if (!keys.is_array()) throw ParseError{"track of bone \"" + bone + "\" is not a list"};
    if (keys.size() > budget) throw ParseError{"too many keyframes"};
    budget -= keys.size();
    std::vector<Keyframe> track;
    BonePose carried;  // rest pose before the first keyframe
    for (const json& k : keys) {
        if (!k.is_object()) throw ParseError{"a keyframe of bone \"" + bone + "\" is not an object"};
        Keyframe key;
        key.frame = number(k, "frame", -1);
        if (key.frame < 0) throw ParseError{"a keyframe of bone \"" + bone + "\" has no frame"};
        if (!track.empty() && key.frame < track.back().frame)
            throw ParseError{"keyframes of bone \"" + bone + "\" are not sorted"};
        carried.x = number(k, "x", carried.x);
        carried.y = number(k, "y", carried.y);
        carried.rotation = number(k, "rotation", carried.rotation);
        carried.scaleX = number(k, "scaleX", carried.scaleX);
        carried.scaleY = number(k, "scaleY", carried.scaleY);
        carried.opacity = std::clamp(number(k, "opacity", carried.opacity), 0.0f, 255.0f);
        key.pose = carried;
        track.push_back(key);
    }
    return track;
}

AnimationData parseAnimation(const json& a, const std::map<std::string, int>& bones,
                             size_t& budget) {
    if (!a.is_object()) throw ParseError{"an animation is not an object"};
    AnimationData anim;
    anim.name = text(a, "name", "");
    if (anim.name.empty()) throw ParseError{"an animation has no name"};
    anim.frameRate = number(a, "frameRate", 24);
    if (anim.frameRate <= 0) throw ParseError{"animation \"" + anim.name + "\" has no frame rate"};
    anim.duration = number(a, "duration", 0);
    if (anim.duration < 0) throw ParseError{"animation \"" + anim.name + "\" has a negative duration"};
    auto loop = a.find("loop");
    if (loop != a.end() && !loop->is_boolean())
        throw ParseError{"\"loop\" of animation \"" + anim.name + "\" is not true or false"};
    anim.loop = loop != a.end() && loop->get<bool>();
    anim.tracks.resize(bones.size());
    for (const auto& [boneName, keys] : member(a, "tracks", json::value_t::object).items()) {
        auto it = bones.find(boneName);
        if (it == bones.end())
            throw ParseError{"animation \"" + anim.name + "\" moves unknown bone \"" + boneName + "\""};
        anim.tracks[it->second] = parseTrack(keys, boneName, budget);
    }
    return anim;
}

BonePose lerp(const BonePose& a, const BonePose& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.x, b.x),           mix(a.y, b.y),           mix(a.rotation, b.rotation),
            mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY), mix(a.opacity, b.opacity)};
}

}  // namespace

BonePose AnimationData::poseAt(size_t bone, float frame) const {
    if (bone >= tracks.size() || tracks[bone].empty()) return {};
    const auto& track = tracks[bone];
    if (frame <= track.front().frame) return track.front().pose;
    for (size_t i = 1; i < track.size(); ++i) {
        if (frame <= track[i].frame) {
            float span = track[i].frame - track[i - 1].frame;
            float t = span > 0 ? (frame - track[i - 1].frame) / span : 1;
            return lerp(track[i - 1].pose, track[i].pose, t);
        }
    }
    return track.back().pose;
}

const AnimationData* ArmatureData::findAnimation(const std::string& wanted) const {
    for (const auto& a : animations)
        if (a.name == wanted) return &a;
    return nullptr;
}

std::shared_ptr<const ArmatureData> parseArmatureData(const std::string& source,
                                                      const std::string& fileName) {
    json doc = json::parse(source, nullptr, false);
    if (doc.is_discarded()) {
        log("armature %s: not valid JSON", fileName.c_str());
        return nullptr;
    }
    try {
        if (!doc.is_object()) throw ParseError{"not a JSON object"};
        if (number(doc, "version", 0) != 1) throw ParseError{"unknown version (1 expected)"};
        auto data = std::make_shared<ArmatureData>();
        data->name = text(doc, "name", "");
        if (data->name.empty()) throw ParseError{"missing \"name\""};

        const json& bones = member(doc, "bones", json::value_t::array);
        if (bones.size() > kMaxBones) throw ParseError{"too many bones"};
        std::map<std::string, int> index;
        for (const json& b : bones) {
            data->bones.push_back(parseBone(b, index));
            index[data->bones.back().name] = static_cast<int>(data->bones.size() - 1);
        }

        const json& anims = member(doc, "animations", json::value_t::array);
        if (anims.size() > kMaxAnimations) throw ParseError{"too many animations"};
        size_t budget = kMaxKeyframes;
        for (const json& a : anims) data->animations.push_back(parseAnimation(a, index, budget));
        return data;
    } catch (const ParseError& e) {
        log("armature %s: %s", fileName.c_str(), e.what.c_str());
    } catch (const json::exception& e) {
        log("armature %s: %s", fileName.c_str(), e.what());
    }
    return nullptr;
}

}  // namespace engine
