#include "bench/resources/PlayMemory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/resources/ChildProcess.h"
#include "bench/resources/TraceWatch.h"
#include "bench/resources/WindowCost.h"

namespace resources {

namespace {

// A replaced scene goes after its 0.8 s transition; a sample this long after the change
// sees the old scene gone.
constexpr double kSettledAfter = 0.9;
// The bare SDL window reaches its peak within its first frames.
constexpr double kPeerSeconds = 15;

struct SceneVisit {
    std::string name;
    double t = 0;
    long askedKb = -1;    // the new scene built, the old one still shown
    long settledKb = -1;  // the first sample after its transition, if any came
};

struct Play {
    std::vector<SceneVisit> visits;
    double endTime = 0;
    long finalKb = -1;
    long peakKb = -1;
    int status = -1;
};

// Game time of a sample between events: the window runs in real time from the last event.
class GameTime {
public:
    double at(const nlohmann::json& event) {
        if (event.is_null()) return lastT_ + seconds(Clock::now() - lastAt_).count();
        lastT_ = event.value("t", 0.0);
        lastAt_ = Clock::now();
        return lastT_;
    }

private:
    using Clock = std::chrono::steady_clock;
    using seconds = std::chrono::duration<double>;
    double lastT_ = 0;
    Clock::time_point lastAt_ = Clock::now();
};

// Exact: the game held at each trace write (headless runs outpace the tool); live: sampled as
// the trace arrives and between events (real-time runs, or where ptrace is not allowed).
enum class Sampling { Exact, Live };

Play runPlay(const std::string& binary, std::vector<std::string> args, Sampling sampling) {
    FreshDirectory data;
    // One fixed day: the scenes seed their randomness with the clock, so every run (and the
    // windowed one after the headless) plays the same story.
    args.insert(args.end(), {"--autoplay", "--clock", "1767268800", "--data-dir", data.path()});
    ChildProcess game(binary, args, true, sampling == Sampling::Exact);
    Play play;
    if (!game.started()) return play;
    game.closeInput();
    GameTime clock;
    long peakSeen = 0;
    auto sample = [&](const nlohmann::json& event, long kb) {
        // The exit's figure may lag the counters the kernel keeps per thread: take the most.
        peakSeen = std::max({peakSeen, kb, peakResidentKb(game.pid())});
        double t = clock.at(event);
        SceneVisit* visit = play.visits.empty() ? nullptr : &play.visits.back();
        if (visit && visit->settledKb < 0 && t >= visit->t + kSettledAfter) visit->settledKb = kb;
        std::string ev = event.is_object() ? event.value("ev", "") : "";
        if (ev == "scene") play.visits.push_back({event.value("name", "?"), t, kb, -1});
        if (ev == "exit") {
            play.endTime = t;
            play.finalKb = kb;
        }
    };
    play.status = sampling == Sampling::Live ? watchTraceLive(game, sample, play.peakKb)
                                             : watchTraceExactly(game, sample, play.peakKb);
    play.peakKb = std::max(play.peakKb, peakSeen);
    return play;
}

std::string mb(long kb) {
    if (kb < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(kb) / 1024.0);
    return text;
}

void report(const char* mode, const Play& play) {
    std::printf("%s play: %zu scene changes over %.1f s of game time, exit status %d\n", mode,
                play.visits.size(), play.endTime, play.status);
    std::printf("  %8s  %-18s %10s %12s\n", "t (s)", "scene", "asked MB", "settled MB");
    for (const SceneVisit& v : play.visits)
        std::printf("  %8.2f  %-18s %10s %12s\n", v.t, v.name.c_str(), mb(v.askedKb).c_str(),
                    mb(v.settledKb).c_str());
    std::printf("  peak %s MB, final %s MB\n", mb(play.peakKb).c_str(), mb(play.finalKb).c_str());
}

}  // namespace

int measurePlay(const std::string& binary, bool windowed, double windowSeconds) {
    Play headless;
    if (exactSamplingAvailable()) headless = runPlay(binary, {"--headless"}, Sampling::Exact);
    if (!exactSamplingAvailable() || headless.status == ChildProcess::kNoPtrace) {
        std::printf(
            "the game cannot be held at its trace writes here (no ptrace, or not x86-64): "
            "headless figures are taken as the trace arrives, after their events\n");
        headless = runPlay(binary, {"--headless"}, Sampling::Live);
    }
    report("headless", headless);
    if (!windowed || headless.status != 0) return headless.status;
    // The window keeps showing the last scene once the player is done: stop it a minute
    // after the headless play ended (a windowed play may wait longer on its drags).
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f",
                  windowSeconds > 0 ? windowSeconds : headless.endTime + 60.0);
    WindowRun peer = runPeerWindow(kPeerSeconds);
    Play window = runPlay(binary, {"--seconds", seconds}, Sampling::Live);
    report("windowed", window);
    if (peer.status != 0) {
        std::printf("  the bare SDL window (sdl_peer) did not run\n");
        return window.status;
    }
    std::printf("  bare SDL window (sdl_peer, %.0f s): peak %s MB; play peak / bare %.2f\n",
                kPeerSeconds, mb(peer.peakKb).c_str(), double(window.peakKb) / double(peer.peakKb));
    return window.status;
}

}  // namespace resources
