/*
 * Parses armature JSON into bones and keyframed animations, and computes the pose of all bones at
 * a given frame. Parsing collects problems in a list and carries on where it can, so one run
 * reports many mistakes; parseArmature() returns data only if it added none. Bones are parsed
 * first because animation tracks are resolved from bone names to bone indices. evaluatePose()
 * relies on what parsing enforces, above all strictly increasing keyframes.
 */
#include "tools/assetc/ArmatureData.h"

#include <cmath>
#include <set>

namespace assetc {

namespace {

using nlohmann::json;

// Exceeding a limit is a problem that rejects the whole armature; nothing is silently cut off.
constexpr size_t kMaxBones = 256;
constexpr size_t kMaxAnimations = 64;
constexpr size_t kMaxKeyframes = 100000;
// The fields a keyframe may animate; evaluatePose() has a starting value for each of them.
const char* const kKeyFields[] = {"x", "y", "rotation", "scaleX", "scaleY", "opacity"};

bool finiteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Reads an optional number field; a present field of another type is a problem.
double number(const json& obj, const char* key, double fallback, const std::string& where,
              std::vector<std::string>& problems) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!finiteNumber(*it)) {
        problems.push_back(where + ": \"" + key + "\" must be a finite number");
        // The fallback only lets parsing go on to find further problems; the one just added
        // already rules out a result.
        return fallback;
    }
    return it->get<double>();
}

// The caller ignores the return value, as each failure also adds a problem.
bool parseBones(const json& bones, ArmatureData& data, std::vector<std::string>& problems) {
    if (!bones.is_array() || bones.empty()) {
        problems.push_back("\"bones\" must be a non-empty array");
        return false;
    }
    if (bones.size() > kMaxBones) problems.push_back("more than 256 bones");
    // Holds just the bones read so far. A parent must therefore come before its children, which
    // rules out cycles and lets later code walk the bones once from front to back.
    std::map<std::string, int> index;
    for (size_t i = 0; i < bones.size() && i < kMaxBones; ++i) {
        const json& b = bones[i];
        std::string where = "bone " + std::to_string(i);
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || b["name"].get<std::string>().empty()) {
            problems.push_back(where + ": needs a non-empty \"name\"");
            continue;
        }
        ArmatureBone bone;
        bone.name = b["name"].get<std::string>();
        where = "bone \"" + bone.name + "\"";
        // The repeated bone is still added and takes over the name in the index.
        if (index.count(bone.name)) problems.push_back(where + ": name used twice");
        std::string parent = b.value("parent", "");
        if (!parent.empty()) {
            auto p = index.find(parent);
            if (p == index.end()) {
                problems.push_back(where + ": parent \"" + parent + "\" is not an earlier bone");
            } else {
                bone.parent = p->second;
            }
        }
        // Position and rotation rest at 0, scale at 1 and the anchor at the middle, so a bone with
        // just a name is complete.
        bone.rest.x = number(b, "x", 0, where, problems);
        bone.rest.y = number(b, "y", 0, where, problems);
        bone.rest.rotation = number(b, "rotation", 0, where, problems);
        bone.rest.scaleX = number(b, "scaleX", 1, where, problems);
        bone.rest.scaleY = number(b, "scaleY", 1, where, problems);
        bone.anchorX = number(b, "anchorX", 0.5, where, problems);
        bone.anchorY = number(b, "anchorY", 0.5, where, problems);
        // The cast drops any fraction: 2.7 becomes 2.
        bone.z = static_cast<int>(number(b, "z", 0, where, problems));
        if (b.contains("display") && !b["display"].is_string()) {
            problems.push_back(where + ": \"display\" must be a string");
        } else {
            bone.display = b.value("display", "");
        }
        // The index is the place in data.bones, not `i`, because unnamed entries are skipped: if
        // entry 1 has no name, entry 2 gets index 1.
        index[bone.name] = static_cast<int>(data.bones.size());
        data.bones.push_back(bone);
    }
    return true;
}

// `keyframes` is the running total over all animations of the armature, so the limit holds for
// them together.
void parseAnimation(const json& a, size_t i, ArmatureData& data, size_t& keyframes,
                    std::vector<std::string>& problems) {
    std::string where = "animation " + std::to_string(i);
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
        problems.push_back(where + ": needs a \"name\"");
        return;
    }
    ArmatureAnimation anim;
    anim.name = a["name"].get<std::string>();
    where = "animation \"" + anim.name + "\"";
    // Checked before this animation is appended, so it cannot match itself.
    if (data.animation(anim.name)) problems.push_back(where + ": name used twice");
    anim.frameRate = number(a, "frameRate", 24, where, problems);
    if (anim.frameRate <= 0) problems.push_back(where + ": frameRate must be positive");
    if (a.contains("loop") && !a["loop"].is_boolean()) problems.push_back(where + ": \"loop\" must be a bool");
    anim.loop = a.value("loop", false);
    if (!a.contains("duration") || !a["duration"].is_number_integer() || a["duration"].get<int>() < 0) {
        problems.push_back(where + ": \"duration\" must be a whole number of frames >= 0");
    } else {
        anim.duration = a["duration"].get<int>();
    }
    // A local copy, so that items() below iterates over an object that outlives the loop. Missing
    // tracks become an empty object, leaving each bone at rest.
    const json tracks = a.value("tracks", json::object());
    if (!tracks.is_object()) problems.push_back(where + ": \"tracks\" must be an object");
    for (const auto& [boneName, keys] : tracks.items()) {
        int bone = -1;
        for (size_t b = 0; b < data.bones.size(); ++b) {
            if (data.bones[b].name == boneName) bone = static_cast<int>(b);
        }
        std::string trackWhere = where + ", track \"" + boneName + "\"";
        // Parsing continues with an unknown bone so that its keyframes are checked too; they are
        // dropped at the end of the loop.
        if (bone < 0) problems.push_back(trackWhere + ": no such bone");
        if (!keys.is_array()) {
            problems.push_back(trackWhere + ": keyframes must be an array");
            continue;
        }
        std::vector<Keyframe> frames;
        for (const auto& k : keys) {
            // Equality instead of "greater than" reports the excess once, at keyframe 100001, and
            // not again for each one after it.
            if (++keyframes == kMaxKeyframes + 1) problems.push_back("more than 100000 keyframes");
            if (!k.is_object() || !k.contains("frame") || !k["frame"].is_number_integer()) {
                problems.push_back(trackWhere + ": every keyframe needs a whole \"frame\"");
                continue;
            }
            Keyframe kf;
            kf.frame = k["frame"].get<int>();
            // Equal frames are refused as well. Interpolation divides by the distance between
            // neighbouring keyframes, which must not be 0.
            if (!frames.empty() && kf.frame <= frames.back().frame) {
                problems.push_back(trackWhere + ": keyframes must be sorted by frame");
            }
            for (const char* field : kKeyFields) {
                // Only fields that are present are stored: evaluatePose() treats an absent field
                // as "keep the previous value", which is not the same as 0.
                if (k.contains(field)) kf.values[field] = number(k, field, 0, trackWhere, problems);
            }
            frames.push_back(kf);
        }
        // An empty array is stored as an empty track, which evaluatePose() handles like no track.
        if (bone >= 0) anim.tracks[bone] = std::move(frames);
    }
    data.animations.push_back(std::move(anim));
}

}  // namespace

// Returns the first match, or null. The pointer leads into `animations` and is valid only while
// that vector is unchanged.
const ArmatureAnimation* ArmatureData::animation(const std::string& n) const {
    for (const auto& a : animations) {
        if (a.name == n) return &a;
    }
    return nullptr;
}

std::optional<ArmatureData> parseArmature(const json& j, std::vector<std::string>& problems) {
    // The list may already hold the caller's earlier problems, so success is judged by whether it
    // grew.
    size_t before = problems.size();
    if (!j.is_object()) {
        problems.push_back("an armature must be a JSON object");
        return std::nullopt;
    }
    // A missing version reads as 0 and is refused.
    if (j.value("version", 0) != 1) problems.push_back("version must be 1");
    ArmatureData data;
    if (!j.contains("name") || !j["name"].is_string()) {
        problems.push_back("\"name\" missing");
    } else {
        data.name = j["name"].get<std::string>();
    }
    // Missing bones are passed on as null, which parseBones() reports as not being an array.
    parseBones(j.value("bones", json()), data, problems);
    const json anims = j.value("animations", json::array());
    if (!anims.is_array()) {
        problems.push_back("\"animations\" must be an array");
    } else {
        if (anims.size() > kMaxAnimations) problems.push_back("more than 64 animations");
        size_t keyframes = 0;
        for (size_t i = 0; i < anims.size(); ++i) parseAnimation(anims[i], i, data, keyframes, problems);
    }
    if (problems.size() != before) return std::nullopt;
    return data;
}

// Gives one transform per bone, in bone order. Parent transforms are not combined in, and `frame`
// is used as given: wrapping it for loops or limiting it to the duration is up to the caller.
std::vector<BoneTransform> evaluatePose(const ArmatureData& data, const ArmatureAnimation& anim, double frame) {
    std::vector<BoneTransform> pose;
    for (size_t b = 0; b < data.bones.size(); ++b) {
        // Fill every keyframe out: a field it leaves out keeps the previous keyframe's value
        // (offset 0 / factor 1 before the first). Then interpolate between the two keyframes
        // around `frame`; outside the keyframes the nearest one holds.
        std::map<std::string, double> value = {{"x", 0}, {"y", 0}, {"rotation", 0},
                                               {"scaleX", 1}, {"scaleY", 1}, {"opacity", 255}};
        auto track = anim.tracks.find(static_cast<int>(b));
        if (track != anim.tracks.end() && !track->second.empty()) {
            // Keyframes {frame 0, x 10} and {frame 10, y 20} fill out to (10, 0) and (10, 20). At
            // frame 5 the result is x 10, y 10.
            std::vector<std::map<std::string, double>> filled;
            for (const auto& k : track->second) {
                std::map<std::string, double> v = filled.empty() ? value : filled.back();
                for (const auto& [field, x] : k.values) v[field] = x;
                filled.push_back(v);
            }
            const auto& keys = track->second;
            size_t next = 0;
            while (next < keys.size() && keys[next].frame <= frame) ++next;
            // `next` is the first keyframe later than `frame`; 0 means the pose lies before the
            // whole track.
            if (next == 0) {
                value = filled.front();
            } else if (next == keys.size()) {
                value = filled.back();
            } else {
                // Runs from 0 on the earlier keyframe to just under 1. Between keyframes 10 and
                // 20, frame 15 gives 0.5.
                double t = (frame - keys[next - 1].frame) / double(keys[next].frame - keys[next - 1].frame);
                for (auto& [field, x] : value) {
                    // Plain linear blending, for angles too: from 350 to 10 degrees the halfway
                    // value is 180, not 0.
                    x = filled[next - 1][field] + t * (filled[next][field] - filled[next - 1][field]);
                }
            }
        }
        const BoneTransform& rest = data.bones[b].rest;
        // Offsets add to the rest pose while scales multiply it, so rest scale 2 with factor 1.5
        // gives 3. Opacity has no rest value and comes from the track or stays 255.
        pose.push_back({rest.x + value["x"], rest.y + value["y"], rest.rotation + value["rotation"],
                        rest.scaleX * value["scaleX"], rest.scaleY * value["scaleY"], value["opacity"]});
    }
    return pose;
}

}  // namespace assetc
