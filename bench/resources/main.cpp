// resource_run: memory over a whole autoplayed play, and start and exit times, of the game
// binary (timed runs of the real program, not of a test).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/resources/ChildProcess.h"
#include "bench/resources/FrameTimes.h"
#include "bench/resources/PlayMemory.h"
#include "bench/resources/StartExit.h"
#include "bench/resources/WindowCost.h"

namespace {

// Returns the exit status for a bad command line, so main can return the call directly; 2 keeps it
// apart from the 1 that a failed window measurement gives.
int usage() {
    std::fputs(
        "usage: resource_run play [--windowed [--seconds S]] [--binary PATH]\n"
        "       resource_run start [--runs N] [--no-scenes] [--binary PATH]\n"
        "       resource_run window [--scene NAME]... [--seconds S] [--binary PATH]\n"
        "       resource_run frames [--seconds S] [--runs N] [--binary PATH]\n"
        "play: resident memory over `--headless --autoplay` from a fresh install; --windowed\n"
        "      adds the same play in a window (run it under xvfb-run), S seconds of it if given,\n"
        "      and a bare SDL window's peak to compare with.\n"
        "start: start and exit times of `--headless --control` in turns with a bare SDL program,\n"
        "      then with --scene for each scene (unless --no-scenes).\n"
        "window: CPU and peak memory of a windowed scene (default: a still panel, WinLayer, and\n"
        "      the home scene, whose more-apps button swings); under xvfb-run without a display.\n"
        "frames: work time of every frame of S s (default 95) of autoplay in a window, beside a\n"
        "      bare SDL window's, N rounds (default 1), and the frames of each scene change;\n"
        "      under xvfb-run without a display.\n"
        "The binary defaults to the lumafield of this build folder.\n",
        stderr);
    return 2;
}

}  // namespace

// Flags are parsed before the mode is looked at, so every mode accepts all of them and a flag it
// has no use for is ignored: `start --scene X` runs like `start`.
int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string mode = argv[1];
    std::string binary = resources::defaultBinary();
    bool windowed = false;
    bool eachScene = true;
    int runs = 0;        // the mode's own default
    double seconds = 0;  // the mode's own default
    std::vector<std::string> scenes;
    for (int i = 2; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--windowed") {
            windowed = true;
        } else if (flag == "--no-scenes") {
            eachScene = false;
        } else if (flag == "--binary" && i + 1 < argc) {
            // The increment consumes the value, so the loop does not read it as a flag. When the
            // flag is the last argument its condition fails and the final else prints the usage.
            binary = argv[++i];
        } else if (flag == "--scene" && i + 1 < argc) {
            // Repeated flags add up, and the scenes are measured in the order given.
            scenes.push_back(argv[++i]);
        } else if (flag == "--seconds" && i + 1 < argc) {
            // atof gives 0 for text that is no number, so `--seconds abc` is refused together with
            // 0 and negative values. That leaves 0 free to mean "not given" below.
            seconds = std::atof(argv[++i]);
            if (seconds <= 0) return usage();
        } else if (flag == "--runs" && i + 1 < argc) {
            // Only the leading whole number counts: "2.5" means 2 runs, while "0.5" reads as 0 and
            // is refused.
            runs = std::atoi(argv[++i]);
            if (runs < 1) return usage();
        } else {
            return usage();
        }
    }
    // Passes 0 on when no seconds were given, unlike the window and frames modes, whose defaults
    // are filled in here.
    if (mode == "play") return resources::measurePlay(binary, windowed, seconds);
    if (mode == "start")
        return resources::measureStartExit(binary, runs > 0 ? runs : 10, eachScene);
    if (mode == "window") {
        // The defaults apply only when no scene was named; with 10 s each and a bare window before
        // each scene, they take at least 40 s.
        if (scenes.empty()) scenes = {"WinLayer", "HomeLayer"};
        return resources::measureWindowCost(binary, scenes, seconds > 0 ? seconds : 10);
    }
    if (mode == "frames")
        return resources::measureFrameTimes(binary, seconds > 0 ? seconds : 95,
                                            runs > 0 ? runs : 1);
    // Reached only by an unknown mode.
    return usage();
}
