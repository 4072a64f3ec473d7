#include "bench/resources/FrameStats.h"

#include <sstream>

#include <gtest/gtest.h>

namespace resources {
namespace {

std::vector<FrameTime> framesOf(std::initializer_list<double> ms) {
    std::vector<FrameTime> frames;
    double t = 0;
    for (double m : ms) {
        frames.push_back({t, m});
        t += 1.0 / 60;
    }
    return frames;
}

TEST(FrameStatsTest, ReadsLinesUntilOneIsBroken) {
    struct Case {
        const char* text;
        size_t frames;
    };
    const Case cases[] = {
        {"", 0},
        {"0.0000 5.1\n0.0167 6.2\n", 2},
        {"0.0000 5.1\n0.0167 6.2", 2},           // no last newline
        {"0.0000 5.1\n0.0167 6.", 2},            // "6." still reads as a number
        {"0.0000 5.1\n0.01", 1},                 // cut inside the time: one field only
        {"0.0000 5.1\n0.0167 6.2 7\n1 1\n", 1},  // a third field is not a frame line
        {"0.0000 -1\n", 0},                      // no negative work
        {"0.0000 nan\n", 0},
        {"garbage\n0.0 1.0\n", 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(readFrameTimes(in).size(), c.frames) << c.text;
    }
    std::istringstream in("12.5000 17.250\n");
    auto frames = readFrameTimes(in);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_DOUBLE_EQ(frames[0].t, 12.5);
    EXPECT_DOUBLE_EQ(frames[0].ms, 17.25);
}

TEST(FrameStatsTest, PercentilesByNearestRankAndCountsOverEachBudget) {
    // 1..1000 ms: the nearest rank of p is the value p * 1000 itself.
    std::vector<FrameTime> frames;
    for (int i = 1000; i >= 1; --i) frames.push_back({0, double(i)});
    FrameSummary s = summarize(frames);
    EXPECT_EQ(s.frames, 1000u);
    EXPECT_DOUBLE_EQ(s.p50, 500);
    EXPECT_DOUBLE_EQ(s.p90, 900);
    EXPECT_DOUBLE_EQ(s.p99, 990);
    EXPECT_DOUBLE_EQ(s.p999, 999);
    EXPECT_DOUBLE_EQ(s.max, 1000);
    EXPECT_EQ(s.over[0], 1000u - 16);  // over 16.7: 17 .. 1000
    EXPECT_EQ(s.over[1], 1000u - 33);
    EXPECT_EQ(s.over[2], 1000u - 50);  // exactly 50 is within three refreshes
}

TEST(FrameStatsTest, FewFramesAndNone) {
    FrameSummary none = summarize({});
    EXPECT_EQ(none.frames, 0u);
    EXPECT_EQ(none.max, 0);
    FrameSummary one = summarize(framesOf({40}));
    EXPECT_DOUBLE_EQ(one.p50, 40);
    EXPECT_DOUBLE_EQ(one.p999, 40);
    EXPECT_EQ(one.over[0], 1u);
    EXPECT_EQ(one.over[1], 1u);
    EXPECT_EQ(one.over[2], 0u);
    // Two frames: the median is the lower one, every higher percentile the upper.
    FrameSummary two = summarize(framesOf({3, 9}));
    EXPECT_DOUBLE_EQ(two.p50, 3);
    EXPECT_DOUBLE_EQ(two.p90, 9);
}

TEST(FrameStatsTest, SceneEntryTakesTheAskingFrameTheNextAndTheWorstOfTheTransition) {
    // Frames at 0, 1/60, 2/60, ...: the scene is asked during the frame that began at 2/60.
    auto frames = framesOf({1, 2, 30, 12, 44, 5, 99});
    const double asked = 2.0 / 60;
    SceneEntry e = sceneEntry(frames, "TaskGongzhu", asked, 3.0 / 60);
    EXPECT_EQ(e.scene, "TaskGongzhu");
    EXPECT_DOUBLE_EQ(e.askedMs, 30);
    EXPECT_DOUBLE_EQ(e.firstMs, 12);
    EXPECT_DOUBLE_EQ(e.worstMs, 44);  // frames 3..5, not the 99 after the transition
    // A trace time summed from 1/60 steps may differ from the frame's in the last bits.
    EXPECT_DOUBLE_EQ(sceneEntry(frames, "x", asked - 1e-12, 0).askedMs, 30);
    EXPECT_DOUBLE_EQ(sceneEntry(frames, "x", asked + 1e-12, 0).askedMs, 30);
}

TEST(FrameStatsTest, SceneEntryAtTheEdgesOfTheRun) {
    auto frames = framesOf({7, 8});
    SceneEntry before = sceneEntry(frames, "x", -1, 1);
    EXPECT_EQ(before.askedMs, 0);  // asked before the first frame was logged
    SceneEntry last = sceneEntry(frames, "x", 1.0 / 60, 1);
    EXPECT_DOUBLE_EQ(last.askedMs, 8);
    EXPECT_EQ(last.firstMs, 0);  // the run ended first
    EXPECT_EQ(last.worstMs, 0);
}

}  // namespace
}  // namespace resources
