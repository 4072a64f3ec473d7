/*
 * Compares the frame times of the game with those of a bare SDL window. In each round
 * measureFrameTimes runs the peer and then the game to their ends, and each run leaves its frame
 * times in a scratch file that is read back once the process has exited. The game also writes a
 * trace, from which the scene changes are taken and matched by game time to its frames. Summaries,
 * ratios and scene changes are printed per round.
 */
#include "bench/resources/FrameTimes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/resources/ChildProcess.h"
#include "bench/resources/FrameStats.h"

namespace resources {

namespace {

// A scene change's transition lasts 0.8 s; the worst frame of the change is within this.
constexpr double kTransitionSeconds = 1.0;

std::string framePeerBinary() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "frame_peer").string();
}

struct Run {
    std::vector<FrameTime> frames;
    int status = -1;
};

Run runToEnd(const std::string& binary, const std::vector<std::string>& args,
             const std::string& framesPath) {
    Run run;
    ChildProcess process(binary, args, false);
    // The run takes no commands, so its standard input is closed at once.
    process.closeInput();
    long peakKb = 0;
    // The wait comes before the file is opened, so that the list is read when the process can
    // write no more. A file that was not created gives an empty list, while the status tells
    // whether the run failed.
    run.status = process.started() ? process.wait(peakKb) : -1;
    std::ifstream in(framesPath);
    run.frames = readFrameTimes(in);
    return run;
}

struct SceneAsked {
    std::string name;
    double t = 0;
};

std::vector<SceneAsked> scenesOf(const std::string& tracePath) {
    std::vector<SceneAsked> scenes;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not valid JSON becomes a discarded value.
        // That is not an object, so the line is skipped and the rest of the trace is still read.
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.value("ev", "") == "scene")
            scenes.push_back({event.value("name", "?"), event.value("t", 0.0)});
    }
    return scenes;
}

void printHeader() {
    std::printf("  %-22s %7s %7s %7s %7s %7s %7s %13s %13s %9s\n", "", "frames", "p50", "p90",
                "p99", "p99.9", "max", ">16.7 ms", ">33.3 ms", ">50 ms");
}

void printSummary(const char* name, const FrameSummary& s) {
    // A run without frames shows 0% instead of dividing by zero; 12 frames of 600 over a budget
    // show as 2.00%.
    auto share = [&s](size_t n) { return s.frames ? 100.0 * double(n) / double(s.frames) : 0.0; };
    std::printf("  %-22s %7zu %7.2f %7.2f %7.2f %7.2f %7.1f %5zu (%4.2f%%) %5zu (%4.2f%%) %9zu\n",
                name, s.frames, s.p50, s.p90, s.p99, s.p999, s.max, s.over[0], share(s.over[0]),
                s.over[1], share(s.over[1]), s.over[2]);
}

void printRatio(const FrameSummary& game, const FrameSummary& peer) {
    // A peer figure of zero, as after a run without frames, prints a ratio of 0.
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("  %-22s %7s %7.2f %7.2f %7.2f %7.2f %7.2f\n", "game / bare", "",
                ratio(game.p50, peer.p50), ratio(game.p90, peer.p90), ratio(game.p99, peer.p99),
                ratio(game.p999, peer.p999), ratio(game.max, peer.max));
}

void printEntries(const std::vector<FrameTime>& frames, const std::vector<SceneAsked>& scenes) {
    std::printf(
        "  scene changes (ms): the frame that asked (builds the scene), its first drawn "
        "frame, the worst within %.1f s\n",
        kTransitionSeconds);
    std::printf("  %8s  %-18s %8s %8s %8s\n", "t (s)", "scene", "asked", "first", "worst");
    for (const SceneAsked& s : scenes) {
        SceneEntry e = sceneEntry(frames, s.name, s.t, kTransitionSeconds);
        std::printf("  %8.2f  %-18s %8.1f %8.1f %8.1f\n", e.t, e.scene.c_str(), e.askedMs,
                    e.firstMs, e.worstMs);
    }
}

}  // namespace

int measureFrameTimes(const std::string& binary, double seconds, int rounds) {
    std::printf(
        "%.0f s of autoplay in a window, beside a bare SDL window drawing one picture "
        "(frame_peer);\nwork time per frame in ms, from its start to the end of its "
        "present (the pacing sleep not counted)\n",
        seconds);
    int failed = 0;
    for (int round = 1; round <= rounds; ++round) {
        // Both directories last for one round and are removed at its end, so everything read from
        // them, the trace included, must be read inside the loop. The game thus begins each round
        // with an empty data directory.
        FreshDirectory scratch;
        FreshDirectory data;
        const std::string peerFrames = scratch.path() + "/peer-frames";
        const std::string gameFrames = scratch.path() + "/game-frames";
        const std::string trace = scratch.path() + "/trace";
        Run peer = runToEnd(framePeerBinary(), {std::to_string(seconds), peerFrames}, peerFrames);
        // One fixed day: the scenes seed their randomness with the clock.
        Run game =
            runToEnd(binary,
                     {"--autoplay", "--clock", "1767268800", "--data-dir", data.path(), "--seconds",
                      std::to_string(seconds), "--frame-times", gameFrames, "--trace", trace},
                     gameFrames);
        // Adds one for a round in which either run failed. The figures are still printed, and the
        // remaining rounds still run.
        failed += peer.status != 0 || game.status != 0;
        std::printf("round %d (exit status: bare %d, game %d)\n", round, peer.status, game.status);
        printHeader();
        FrameSummary peerSummary = summarize(peer.frames), gameSummary = summarize(game.frames);
        printSummary("bare SDL window", peerSummary);
        printSummary("lumafield", gameSummary);
        printRatio(gameSummary, peerSummary);
        printEntries(game.frames, scenesOf(trace));
    }
    return failed ? 1 : 0;
}

}  // namespace resources
