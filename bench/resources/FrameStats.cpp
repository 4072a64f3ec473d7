/*
 * Turns a list of frame times into figures: readFrameTimes parses it, summarize reduces it to
 * percentiles and over-budget counts, and sceneEntry picks out the frames around one scene change.
 * The lookup in sceneEntry is a binary search, so the frames must be in order of time.
 */
#include "bench/resources/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace resources {

std::vector<FrameTime> readFrameTimes(std::istream& in) {
    std::vector<FrameTime> frames;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        FrameTime frame;
        std::string rest;
        if (!(fields >> frame.t >> frame.ms) || (fields >> rest) || !std::isfinite(frame.ms) ||
            frame.ms < 0)
            break;
        frames.push_back(frame);
    }
    return frames;
}

namespace {
double rank(const std::vector<double>& sorted, double share) {
    size_t n = sorted.size();
    // Ten values and a share of 0.99 give ceil(9.9) = 10, so sorted[9], the largest. The clamp
    // needs at least one value, which summarize ensures by returning early on an empty list.
    size_t index = size_t(std::ceil(share * double(n)));
    return sorted[std::clamp<size_t>(index, 1, n) - 1];
}
}  // namespace

FrameSummary summarize(const std::vector<FrameTime>& frames) {
    FrameSummary s;
    s.frames = frames.size();
    if (frames.empty()) return s;
    std::vector<double> ms;
    ms.reserve(frames.size());
    for (const FrameTime& f : frames) {
        ms.push_back(f.ms);
        for (size_t i = 0; i < std::size(kFrameBudgetsMs); ++i)
            s.over[i] += f.ms > kFrameBudgetsMs[i];
    }
    std::sort(ms.begin(), ms.end());
    s.p50 = rank(ms, 0.5);
    s.p90 = rank(ms, 0.9);
    s.p99 = rank(ms, 0.99);
    s.p999 = rank(ms, 0.999);
    s.max = ms.back();
    return s;
}

// Frame times are those at each frame's start: the asking frame is the last that started at
// or before `t`.
SceneEntry sceneEntry(const std::vector<FrameTime>& frames, const std::string& scene, double t,
                      double settleSeconds) {
    SceneEntry entry{scene, t};
    constexpr double kSlack = 1e-6;  // game times are sums of 1/60 s steps
    auto after = std::upper_bound(frames.begin(), frames.end(), t + kSlack,
                                  [](double v, const FrameTime& f) { return v < f.t; });
    if (after == frames.begin()) return entry;
    entry.askedMs = std::prev(after)->ms;
    if (after == frames.end()) return entry;
    entry.firstMs = after->ms;
    // Starts at the frame after the asking one, so the cost of building the scene shows in askedMs
    // and does not count towards worstMs.
    for (auto f = after; f != frames.end() && f->t <= t + settleSeconds + kSlack; ++f)
        entry.worstMs = std::max(entry.worstMs, f->ms);
    return entry;
}

}  // namespace resources
