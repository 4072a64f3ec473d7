/*
 * Feeds JSON text straight to parseArmatureData, without any files. The first test reads a valid
 * figure and samples its animation on, between and after the keys. The second goes through broken
 * descriptions and requires null plus a single log line that names both the file and the fault.
 */
#include <gtest/gtest.h>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(ArmatureData, ReadsBonesAnimationsAndCarriesLeftOutFields) {
    // "body" leaves out its anchors and has no track, and "head" leaves out fields in its later
    // keys, so defaults, resting bones and carried values are all covered by one figure.
    auto data = parseArmatureData(R"({
      "version": 1, "name": "fig",
      "bones": [ {"name": "body", "y": 60, "display": "body.png"},
                 {"name": "head", "parent": "body", "y": 50, "z": 2, "anchorY": 0.2} ],
      "animations": [ {"name": "nod", "frameRate": 24, "loop": true, "duration": 24,
        "tracks": {"head": [ {"frame": 0, "rotation": -5, "x": 2}, {"frame": 12, "y": 3},
                             {"frame": 24, "rotation": 5} ]}} ]
    })",
                                  "fig.ExportJson");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->bones.size(), 2u);
    // The parent is given by name in the text but stored as an index into the bone list.
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(data->bones[1].anchorY, 0.2f);
    EXPECT_FLOAT_EQ(data->bones[0].anchorX, 0.5f);
    const AnimationData* nod = data->findAnimation("nod");
    ASSERT_NE(nod, nullptr);
    EXPECT_TRUE(nod->loop);
    // The frame-12 key keeps rotation -5 and x 2 of the key before it.
    BonePose mid = nod->poseAt(1, 12);
    EXPECT_FLOAT_EQ(mid.rotation, -5);
    EXPECT_FLOAT_EQ(mid.x, 2);
    EXPECT_FLOAT_EQ(mid.y, 3);
    // Half-way between frame 12 (-5, carried over) and frame 24 (5), which gives 0.
    EXPECT_FLOAT_EQ(nod->poseAt(1, 18).rotation, 0);
    // The first key has no y and counts as 0, so half-way to the 3 of frame 12 is 1.5.
    EXPECT_FLOAT_EQ(nod->poseAt(1, 6).y, 1.5f);
    EXPECT_FLOAT_EQ(nod->poseAt(1, 30).rotation, 5);  // after the last key it holds
    EXPECT_FLOAT_EQ(nod->poseAt(0, 6).scaleX, 1);     // a bone without a track rests
}

TEST(ArmatureData, RefusesBrokenDescriptionsWithALineNamingTheFile) {
    const std::string bone = R"({"name": "a"})";
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // Each text is meant to fail for the reason in its third column, a fragment that must occur in
    // the log line. When adding a case, keep the rest of the description acceptable, or another
    // problem may be reported in its place.
    const Case cases[] = {
        {"not json", "{bones", "not valid JSON"},
        {"not an object", "[1,2]", "not a JSON object"},
        {"wrong version", R"({"version": 2, "name": "f", "bones": [], "animations": []})",
         "version"},
        {"no name", R"({"version": 1, "bones": [], "animations": []})", "name"},
        {"bones missing", R"({"version": 1, "name": "f", "animations": []})", "bones"},
        {"bones wrong type", R"({"version": 1, "name": "f", "bones": {}, "animations": []})",
         "bones"},
        {"parent later or cyclic",
         R"({"version": 1, "name": "f", "bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}], "animations": []})",
         "not an earlier bone"},
        {"duplicate bone",
         R"({"version": 1, "name": "f", "bones": [)" + bone + "," + bone +
             R"(], "animations": []})",
         "twice"},
        {"number as text",
         R"({"version": 1, "name": "f", "bones": [{"name": "a", "x": "3"}], "animations": []})",
         "not a number"},
        {"absurd size",
         R"({"version": 1, "name": "f", "bones": [{"name": "a", "scaleX": 1e30}], "animations": []})",
         "out of range"},
        {"unknown bone in track",
         R"({"version": 1, "name": "f", "bones": [)" + bone +
             R"(], "animations": [{"name": "w", "tracks": {"zz": []}}]})",
         "unknown bone"},
        {"unsorted keys",
         R"({"version": 1, "name": "f", "bones": [)" + bone +
             R"(], "animations": [{"name": "w", "tracks": {"a": [{"frame": 5}, {"frame": 1}]}}]})",
         "not sorted"},
        {"no frame rate",
         R"({"version": 1, "name": "f", "bones": [)" + bone +
             R"(], "animations": [{"name": "w", "frameRate": 0, "tracks": {}}]})",
         "frame rate"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all of them share the same assertions.
        SCOPED_TRACE(c.name);
        // Made anew for every case, so the count below covers this parse alone.
        LogCapture logs;
        EXPECT_EQ(parseArmatureData(c.text, "picLMF/ani/f/f.ExportJson"), nullptr);
        // ASSERT rather than EXPECT, because the lines below index the first entry.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find("picLMF/ani/f/f.ExportJson"), std::string::npos);
        EXPECT_NE(logs.lines()[0].find(c.expected), std::string::npos) << logs.lines()[0];
    }

    // The names b0 to b299 are all different and the remaining fields are well formed, so what is
    // refused here is the number of bones.
    std::string many = R"({"version": 1, "name": "f", "animations": [], "bones": [)";
    for (int i = 0; i < 300; ++i)
        many += (i ? "," : "") + std::string(R"({"name": "b)") + std::to_string(i) + "\"}";
    many += "]}";
    EXPECT_EQ(parseArmatureData(many, "many.ExportJson"), nullptr);
}

}  // namespace
}  // namespace engine
