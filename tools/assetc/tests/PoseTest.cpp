/*
 * Tests reading an armature from JSON and working out its pose at a given frame. The interpolation
 * test takes a valid two-bone armature from rig and samples one animation before, on, between and
 * after its keyframes. The rejection test feeds readArmature one broken description at a time and
 * looks for the expected wording among the reported problems.
 */
#include "tools/assetc/ArmaturePose.h"

#include <gtest/gtest.h>

namespace assetc {
namespace {

// The body has an empty track and rest values that differ from the defaults, so a bone that lost
// its rest pose would show. Each keyframe of the head leaves some fields out.
engine::ArmatureData rig() {
    std::vector<std::string> problems;
    auto data = engine::readArmature(R"({"version": 1, "name": "T", "bones": [
        {"name": "body", "x": 0, "y": 60, "rotation": 10, "scaleX": 2},
        {"name": "head", "parent": "body", "x": 10, "y": 50}],
      "animations": [{"name": "nod", "frameRate": 24, "loop": true, "duration": 30, "tracks": {
        "head": [{"frame": 5, "rotation": -10, "x": 4}, {"frame": 15, "y": 8}, {"frame": 25, "rotation": 10, "scaleY": 3}],
        "body": []}}]})",
                                     problems);
    EXPECT_TRUE(problems.empty());
    return *data;
}

TEST(PoseTest, KeyframesInterpolateAndCarryLeftOutFields) {
    engine::ArmatureData data = rig();
    // This reference points into data, so data has to outlive it.
    const engine::AnimationData& nod = *data.findAnimation("nod");
    struct Case {
        float frame;
        float x, y, rotation, scaleY;
    };
    // Rotation: -10 held from frame 5 through the keyframe at 15 that leaves it out, then to 10.
    // y: 0 on the first keyframe, 8 at 15, kept at 25. Before the first and after the last
    // keyframe the nearest one holds.
    const Case cases[] = {
        {0, 14, 50, -10, 1}, {5, 14, 50, -10, 1}, {10, 14, 54, -10, 1}, {15, 14, 58, -10, 1},
        {20, 14, 58, 0, 2},  {25, 14, 58, 10, 3}, {30, 14, 58, 10, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        auto pose = evaluatePose(data, nod, c.frame);
        // Index 1 is the head, the second bone listed. Keyframe x and y are added to the rest
        // position: x is 10 + 4 = 14 throughout, and y at frame 10 is 50 plus half of 8. At frame
        // 20 scaleY is halfway from 1 to 3.
        EXPECT_FLOAT_EQ(pose[1].x, c.x);
        EXPECT_FLOAT_EQ(pose[1].y, c.y);
        EXPECT_FLOAT_EQ(pose[1].rotation, c.rotation);
        EXPECT_FLOAT_EQ(pose[1].scaleY, c.scaleY);
        // A bone without keyframes stays at rest.
        EXPECT_FLOAT_EQ(pose[0].y, 60);
        EXPECT_FLOAT_EQ(pose[0].rotation, 10);
        EXPECT_FLOAT_EQ(pose[0].scaleX, 2);
    }
}

TEST(PoseTest, RejectsBrokenDescriptions) {
    struct Case {
        const char* json;
        const char* message;
    };
    // In the parent case bone b does exist but comes after its child, which is enough to be
    // refused.
    const Case cases[] = {
        {R"({"version": 2, "name": "T", "bones": [{"name": "a"}]})", "version must be 1"},
        {R"({"version": 1, "name": "T", "bones": [{"name": "a"}, {"name": "a"}]})",
         "name used twice"},
        {R"({"version": 1, "name": "T", "bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "not an earlier bone"},
        {R"({"version": 1, "name": "T", "bones": [{"name": "a"}], "animations": [{"name": "w", "duration": 4,
            "tracks": {"a": [{"frame": 3}, {"frame": 1}]}}]})",
         "sorted by frame"},
        {R"({"version": 1, "name": "T", "bones": [{"name": "a"}], "animations": [{"name": "w", "duration": 4,
            "tracks": {"z": []}}]})",
         "unknown bone \"z\""},
        {R"({"version": 1, "name": "T", "bones": [{"name": "a", "x": "1"}]})",
         "\"x\" is not a number"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_FALSE(engine::readArmature(c.json, problems)) << c.message;
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace assetc
