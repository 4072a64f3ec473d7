/*
 * Steps ArmatureAnimation through game frames of a sixtieth of a second and compares the pose of
 * its single bone with values worked out by hand. The figure has a looping and a one-shot
 * animation with the same rotation, so the tests can tell looping, ending, stopping and blending
 * apart by one angle.
 */
#include <gtest/gtest.h>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// One bone turning 0 -> 48 degrees over 24 frames at 24 fps (one second), so the rotation
// equals twice the animation frame.
std::shared_ptr<const ArmatureData> turningFigure() {
    // Both animations turn the arm alike; "sigh" also fades from 255 to 55 and does not loop by
    // its own setting.
    return parseArmatureData(R"({
      "version": 1, "name": "fig", "bones": [ {"name": "arm"} ],
      "animations": [
        {"name": "swing", "frameRate": 24, "loop": true, "duration": 24,
         "tracks": {"arm": [ {"frame": 0, "rotation": 0}, {"frame": 24, "rotation": 48} ]}},
        {"name": "sigh", "frameRate": 24, "loop": false, "duration": 24,
         "tracks": {"arm": [ {"frame": 0, "rotation": 0, "opacity": 255},
                             {"frame": 24, "rotation": 48, "opacity": 55} ]}}
      ]})",
                             "fig");
}

void run(ArmatureAnimation& a, int frames) {
    for (int i = 0; i < frames; ++i) a.update(kFrame);
}

TEST(ArmatureAnimation, InterpolatesAtExactFrameTimes) {
    auto data = turningFigure();
    // The animation takes a raw pointer, so the local shared pointer must outlive it.
    ArmatureAnimation anim(data.get());
    ASSERT_TRUE(anim.play("swing", 0));
    EXPECT_FLOAT_EQ(anim.poses()[0].rotation, 0);
    // The rows add up: each one runs on from where the row before it stopped, so the last is
    // checked after 66 game frames in all.
    const struct {
        int gameFrames;
        float rotation;
    } table[] = {
        {15, 12},  // 0.25 s = animation frame 6
        {15, 24},  // 0.5 s = frame 12
        {30, 0},   // 1 s: a looping animation starts over
        {6, 4.8f},
    };
    for (const auto& row : table) {
        run(anim, row.gameFrames);
        EXPECT_NEAR(anim.poses()[0].rotation, row.rotation, 0.01f);
    }
    EXPECT_TRUE(anim.isPlaying());
}

TEST(ArmatureAnimation, OnceAnimationsEndOnTheirLastPose) {
    auto data = turningFigure();
    ArmatureAnimation anim(data.get());
    ASSERT_TRUE(anim.play("sigh", 0));
    // One game frame short of the full second, to pin the end to frame 60 exactly.
    run(anim, 59);
    EXPECT_FALSE(anim.isComplete());
    run(anim, 1);
    EXPECT_TRUE(anim.isComplete());
    EXPECT_NEAR(anim.poses()[0].rotation, 48, 0.01f);
    EXPECT_NEAR(anim.poses()[0].opacity, 55, 0.01f);
    run(anim, 60);
    EXPECT_NEAR(anim.poses()[0].rotation, 48, 0.01f);
    EXPECT_EQ(anim.getCurrentMovementID(), "sigh");

    // Asked to loop, the same animation starts over instead.
    ASSERT_TRUE(anim.play("sigh", 0, 1));
    // 66 game frames are 1.1 s or animation frame 26.4, which wraps to 2.4 and so gives 4.8
    // degrees.
    run(anim, 66);
    EXPECT_NEAR(anim.poses()[0].rotation, 4.8f, 0.01f);
}

TEST(ArmatureAnimation, StopHoldsThePoseAndForgetsTheName) {
    auto data = turningFigure();
    ArmatureAnimation anim(data.get());
    anim.play("swing", 0);
    run(anim, 15);
    anim.stop();
    // Updates after stop() must not move the pose from the 12 degrees reached at animation frame
    // 6.
    run(anim, 30);
    EXPECT_NEAR(anim.poses()[0].rotation, 12, 0.01f);
    EXPECT_EQ(anim.getCurrentMovementID(), "");
    EXPECT_FALSE(anim.isPlaying());
}

TEST(ArmatureAnimation, BlendsFromTheHeldPose) {
    auto data = turningFigure();
    ArmatureAnimation anim(data.get());
    anim.play("sigh", 0);
    run(anim, 60);  // held at 48
    anim.play("swing", 0.1f);
    run(anim, 3);  // half-way through the blend, swing itself at frame 1.2 (2.4 degrees)
    EXPECT_NEAR(anim.poses()[0].rotation, (48 + 2.4f) / 2, 0.05f);
    // Six game frames make up the whole 0.1 s blend, so nothing of the held 48 degrees may remain.
    run(anim, 3);
    EXPECT_NEAR(anim.poses()[0].rotation, 4.8f, 0.05f);
}

TEST(ArmatureAnimation, UnknownNameIsLoggedAndChangesNothing) {
    auto data = turningFigure();
    ArmatureAnimation anim(data.get());
    anim.play("swing", 0);
    run(anim, 15);
    LogCapture logs;
    EXPECT_FALSE(anim.play("dance"));
    EXPECT_TRUE(logs.contains("no animation \"dance\""));
    EXPECT_EQ(anim.getCurrentMovementID(), "swing");
    // With the 15 frames before the refused call this makes half a second, so 24 degrees shows
    // that "swing" neither restarted nor paused.
    run(anim, 15);
    EXPECT_NEAR(anim.poses()[0].rotation, 24, 0.01f);
}

}  // namespace
}  // namespace engine
