/*
 * Turns JSON text into an ArmatureData and works out bone poses from it. readArmature reads the
 * bones first, because tracks are matched to them by name and stored by bone index. The readers
 * share one problem list and mostly carry on with fallback values after a mistake, so one pass can
 * report many; the half-read result is dropped if the list has grown. Afterwards poseAt samples a
 * track at a frame, and posedBone combines that sample with the bone's rest transform.
 */
#include "engine/formats/ArmatureFormat.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;

constexpr double kMax = ArmatureLimits::kMaxMagnitude;

// Reads the fields of one object, naming it in every problem.
class Fields {
public:
    // Holds references to the object and the problem list, so both must outlive this reader.
    Fields(const json& object, std::string where, Problems& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    // A finite number within the magnitude limit; absent gives the fallback.
    float number(const char* key, float fallback, double lo = -kMax, double hi = kMax) {
        auto it = object_.find(key);
        if (it == object_.end()) return fallback;
        if (!it->is_number()) {
            fail(key, "is not a number");
            return fallback;
        }
        double v = it->get<double>();
        // NaN would pass both comparisons, hence the separate finiteness test.
        if (!std::isfinite(v) || v < lo || v > hi) {
            fail(key, "is out of range (" + range(lo, hi) + ")");
            return fallback;
        }
        return static_cast<float>(v);
    }

    // A whole number from lo to hi; absent gives the fallback, or a problem when required.
    int whole(const char* key, int fallback, double lo, double hi, bool required = false) {
        auto it = object_.find(key);
        if (it == object_.end()) {
            // The fallback is still returned after this problem, so a caller that must tell
            // "missing" apart passes a value outside the range.
            if (required) fail(key, "is missing");
            return fallback;
        }
        // Compared as a double so that an integer beyond 64 bits cannot wrap into the range.
        if (!it->is_number_integer() || it->get<double>() < lo || it->get<double>() > hi) {
            fail(key, "must be a whole number from " + range(lo, hi));
            return fallback;
        }
        // The range check has already passed, and the bounds used in this file reach at most
        // 100000 either way, so the value fits an int. A number written as 3.0 was refused above,
        // since the parser stores it as floating point.
        return it->get<int>();
    }

    std::string text(const char* key) {
        auto it = object_.find(key);
        if (it == object_.end()) return "";
        if (!it->is_string()) {
            fail(key, "is not a string");
            return "";
        }
        return it->get<std::string>();
    }

    bool flag(const char* key) {
        auto it = object_.find(key);
        if (it == object_.end()) return false;
        if (!it->is_boolean()) {
            fail(key, "is not true or false");
            return false;
        }
        return it->get<bool>();
    }

    void fail(const std::string& what) { problems_.push_back(where_ + ": " + what); }
    void fail(const char* key, const std::string& what) {
        fail(std::string("\"") + key + "\" " + what);
    }

private:
    static std::string range(double lo, double hi) {
        // The bounds go through long long because to_string of a double would print 100000.000000.
        return std::to_string(static_cast<long long>(lo)) + " to " +
               std::to_string(static_cast<long long>(hi));
    }

    const json& object_;
    std::string where_;
    Problems& problems_;
};

void readBones(const json& doc, ArmatureData& data, Problems& problems) {
    auto bones = doc.find("bones");
    // Returning here leaves data.bones empty. The animations are still read afterwards, so their
    // tracks are then reported as belonging to unknown bones.
    if (bones == doc.end() || !bones->is_array() || bones->empty()) {
        problems.push_back("\"bones\" must be a non-empty list");
        return;
    }
    if (bones->size() > ArmatureLimits::kMaxBones) {
        problems.push_back("too many bones (more than 256)");
        return;
    }
    // Maps names to indices in data.bones and holds just the bones read so far. A parent must be
    // found here, so its index is lower than its child's and neither a cycle nor a bone that is
    // its own parent can get in.
    std::map<std::string, int> earlier;
    for (size_t i = 0; i < bones->size(); ++i) {
        const json& b = (*bones)[i];
        std::string where = "bone " + std::to_string(i);
        if (!b.is_object()) {
            problems.push_back(where + ": not an object");
            continue;
        }
        BoneData bone;
        // The name is read under the bone's number first; once it is known, a second reader puts
        // the name itself in later problems.
        bone.name = Fields(b, where, problems).text("name");
        if (bone.name.empty()) {
            problems.push_back(where + ": no \"name\"");
            continue;
        }
        Fields f(b, "bone \"" + bone.name + "\"", problems);
        if (earlier.count(bone.name)) f.fail("name used twice");
        std::string parent = f.text("parent");
        if (!parent.empty()) {
            auto it = earlier.find(parent);
            if (it == earlier.end())
                f.fail("parent \"" + parent + "\" is not an earlier bone");
            else
                bone.parent = it->second;
        }
        bone.x = f.number("x", 0);
        bone.y = f.number("y", 0);
        bone.rotation = f.number("rotation", 0);
        bone.scaleX = f.number("scaleX", 1);
        bone.scaleY = f.number("scaleY", 1);
        bone.z = f.whole("z", 0, -kMax, kMax);
        bone.display = f.text("display");
        bone.anchorX = f.number("anchorX", 0.5f);
        bone.anchorY = f.number("anchorY", 0.5f);
        // The index is the size of data.bones, not i, because skipped entries add no bone: if
        // entry 1 has no name, entry 2 gets index 1. For a name used twice, emplace keeps the
        // first index.
        earlier.emplace(bone.name, static_cast<int>(data.bones.size()));
        data.bones.push_back(bone);
    }
}

// Keyframes of one bone; `used` counts the keyframes of the whole file against the limit.
std::vector<Keyframe> readTrack(const json& keys, const std::string& where, size_t& used,
                                Problems& problems) {
    std::vector<Keyframe> track;
    if (!keys.is_array()) {
        problems.push_back(where + ": keyframes must be a list");
        return track;
    }
    // Lets the limit be reported once. If 99990 keyframes are used and a track brings 20, the
    // total passes the limit and is reported; the next track starts above it and returns silently.
    bool withinBefore = used <= ArmatureLimits::kMaxKeyframes;
    used += keys.size();
    if (used > ArmatureLimits::kMaxKeyframes) {
        if (withinBefore) problems.push_back("too many keyframes (more than 100000)");
        return track;
    }
    BonePose carried;  // rest pose before the first keyframe
    for (const json& k : keys) {
        if (!k.is_object()) {
            problems.push_back(where + ": a keyframe is not an object");
            continue;
        }
        Fields f(k, where, problems);
        Keyframe key;
        // Valid frames start at 0, so -1 marks a frame that was missing or refused. That problem
        // is already noted, and the keyframe is skipped before it can disturb the sorting check.
        key.frame = static_cast<float>(f.whole("frame", -1, 0, kMax, true));
        if (key.frame < 0) continue;
        // An equal frame is refused too, so accepted tracks rise strictly and poseAt can find the
        // two keyframes around a frame by walking forward.
        if (!track.empty() && key.frame <= track.back().frame)
            f.fail("keyframes are not sorted by frame (frame " +
                   std::to_string(static_cast<int>(key.frame)) + " after frame " +
                   std::to_string(static_cast<int>(track.back().frame)) + ")");
        // The previous value is the fallback: if one keyframe sets x to 10 and the next leaves it
        // out, the next has x 10 as well. This way poseAt never has to look further back than one
        // keyframe.
        carried.x = f.number("x", carried.x);
        carried.y = f.number("y", carried.y);
        carried.rotation = f.number("rotation", carried.rotation);
        carried.scaleX = f.number("scaleX", carried.scaleX);
        carried.scaleY = f.number("scaleY", carried.scaleY);
        carried.opacity = f.number("opacity", carried.opacity, 0, 255);
        key.pose = carried;
        track.push_back(key);
    }
    return track;
}

void readAnimation(const json& a, size_t i, const std::map<std::string, int>& bones,
                   ArmatureData& data, size_t& keyframes, Problems& problems) {
    std::string where = "animation " + std::to_string(i);
    if (!a.is_object()) {
        problems.push_back(where + ": not an object");
        return;
    }
    AnimationData anim;
    anim.name = Fields(a, where, problems).text("name");
    if (anim.name.empty()) {
        problems.push_back(where + ": no \"name\"");
        return;
    }
    where = "animation \"" + anim.name + "\"";
    Fields f(a, where, problems);
    // The current animation is appended at the end of this function, so a match here is an earlier
    // one.
    if (data.findAnimation(anim.name)) f.fail("name used twice");
    anim.frameRate = f.number("frameRate", 24);
    // The reader's default range runs from -100000, so zero and negative rates get past it and
    // need this test.
    if (anim.frameRate <= 0) f.fail("frame rate must be above 0");
    anim.loop = f.flag("loop");
    anim.duration = static_cast<float>(f.whole("duration", 0, 0, kMax, true));
    // One slot per bone, in the order of data.bones. Bones the file gives no track keep an empty
    // slot, which poseAt answers with the default pose.
    anim.tracks.resize(data.bones.size());
    auto tracks = a.find("tracks");
    if (tracks != a.end() && !tracks->is_object()) f.fail("\"tracks\" is not an object");
    if (tracks != a.end() && tracks->is_object()) {
        for (const auto& [boneName, keys] : tracks->items()) {
            auto bone = bones.find(boneName);
            if (bone == bones.end()) {
                f.fail("track of unknown bone \"" + boneName + "\"");
                continue;
            }
            anim.tracks[bone->second] =
                readTrack(keys, where + ", track \"" + boneName + "\"", keyframes, problems);
        }
    }
    // Added even when it has problems, so that a later animation with the same name is still
    // noticed.
    data.animations.push_back(std::move(anim));
}

void readAnimations(const json& doc, ArmatureData& data, Problems& problems) {
    auto anims = doc.find("animations");
    if (anims == doc.end() || !anims->is_array()) {
        problems.push_back("\"animations\" must be a list");
        return;
    }
    if (anims->size() > ArmatureLimits::kMaxAnimations) {
        problems.push_back("too many animations (more than 64)");
        return;
    }
    std::map<std::string, int> bones;
    for (size_t b = 0; b < data.bones.size(); ++b)
        bones.emplace(data.bones[b].name, static_cast<int>(b));
    // Shared by the animations, because the keyframe limit is for the whole file.
    size_t keyframes = 0;
    for (size_t i = 0; i < anims->size(); ++i)
        readAnimation((*anims)[i], i, bones, data, keyframes, problems);
}

// Rotation is mixed as a plain number, not along the shorter arc: halfway from 350 to 10 is 180.
BonePose lerp(const BonePose& a, const BonePose& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.x, b.x),           mix(a.y, b.y),           mix(a.rotation, b.rotation),
            mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY), mix(a.opacity, b.opacity)};
}

}  // namespace

// The frame is taken as given: neither loop nor duration is looked at, so wrapping is up to the
// caller. A bone index out of range or an empty track gives the default pose, which posedBone
// turns into the rest transform at opacity 255.
BonePose AnimationData::poseAt(size_t bone, float frame) const {
    if (bone >= tracks.size() || tracks[bone].empty()) return {};
    const auto& track = tracks[bone];
    if (frame <= track.front().frame) return track.front().pose;
    for (size_t i = 1; i < track.size(); ++i) {
        if (frame <= track[i].frame) {
            // With keyframes at 10 and 20, frame 15 gives t = 5 / 10 = 0.5, so x going from 0 to 8
            // is 4. A frame exactly on keyframe i gives t = 1, that keyframe's own values.
            float span = track[i].frame - track[i - 1].frame;
            float t = span > 0 ? (frame - track[i - 1].frame) / span : 1;
            return lerp(track[i - 1].pose, track[i].pose, t);
        }
    }
    return track.back().pose;
}

// The pointer leads into the animations vector, so adding or removing animations can invalidate
// it. No match gives nullptr.
const AnimationData* ArmatureData::findAnimation(const std::string& wanted) const {
    for (const auto& a : animations)
        if (a.name == wanted) return &a;
    return nullptr;
}

// Rest x 10 with offset 5 gives 15, and rest scale 2 with factor 0.5 gives 1.
BonePose posedBone(const BoneData& bone, const BonePose& pose) {
    return {bone.x + pose.x,           bone.y + pose.y,           bone.rotation + pose.rotation,
            bone.scaleX * pose.scaleX, bone.scaleY * pose.scaleY, pose.opacity};
}

std::optional<ArmatureData> readArmature(const std::string& text,
                                         std::vector<std::string>& problems) {
    // With exceptions switched off, a syntax error comes back as a discarded value instead of
    // being thrown.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problems.push_back("not valid JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problems.push_back("not a JSON object");
        return std::nullopt;
    }
    // The caller's list may already hold entries, so success is judged by whether it grew, not by
    // whether it is empty.
    size_t before = problems.size();
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != 1)
        problems.push_back("version must be 1");
    ArmatureData data;
    data.name = Fields(doc, "the figure", problems).text("name");
    if (data.name.empty()) problems.push_back("\"name\" missing");
    readBones(doc, data, problems);
    readAnimations(doc, data, problems);
    if (problems.size() != before) return std::nullopt;
    return data;
}

}  // namespace engine
