#pragma once

#include <istream>
#include <string>
#include <vector>

namespace resources {

// One frame of a windowed run, as the game's --frame-times file (and frame_peer) writes it.
struct FrameTime {
    double t = 0;   // game time at the frame's start, seconds
    double ms = 0;  // work: from its start to the end of its present
};

// Lines "T MS"; a line that does not read as two numbers ends the list (a run killed in
// the middle of a line leaves half of one).
std::vector<FrameTime> readFrameTimes(std::istream& in);

// The thresholds a player feels: one refresh at 60 Hz, two, three.
inline constexpr double kFrameBudgetsMs[] = {16.7, 33.3, 50.0};

struct FrameSummary {
    size_t frames = 0;
    double p50 = 0, p90 = 0, p99 = 0, p999 = 0, max = 0;  // ms
    size_t over[3] = {};                                  // frames over kFrameBudgetsMs
};
// Percentiles by the nearest rank (the value at or below which that share of frames lies).
FrameSummary summarize(const std::vector<FrameTime>& frames);

// The frames around a scene change: the one that asked for it (the new scene is built
// there), the next (its first drawing, and the transition's first), and the worst in the
// `settleSeconds` after (the transition).
struct SceneEntry {
    std::string scene;
    double t = 0;
    double askedMs = 0, firstMs = 0, worstMs = 0;
};
SceneEntry sceneEntry(const std::vector<FrameTime>& frames, const std::string& scene, double t,
                      double settleSeconds);

}  // namespace resources
