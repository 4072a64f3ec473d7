/*
 * Times how long a program takes to answer its first command and to exit after "quit". timeOneRun
 * drives a single process through its input and output pipes; timeGame wraps it with the game's
 * arguments and an empty data directory. measureStartExit first sets the game against the bare SDL
 * peer, then on request times the plain start-up and each scene the game itself lists. A failed
 * run ends its own comparison or case, and the final status becomes 1.
 */
#include "bench/resources/StartExit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "bench/resources/ChildProcess.h"

namespace resources {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// ok turns true only when the run reached its end with exit status 0, so the times count only
// after checking it.
struct Timing {
    double startMs = 0;
    double exitMs = 0;
    bool ok = false;
};

// From the spawn to the answer of the first command, and from "quit" to the exit.
Timing timeOneRun(const std::string& binary, const std::vector<std::string>& args) {
    Timing timing;
    // Read before the child is constructed, so that the fork and the loading of the binary are
    // part of the start time.
    Clock::time_point spawned = Clock::now();
    ChildProcess game(binary, args, false);
    // One frame: the first scene has entered when it is answered.
    if (!game.writeLine("frames 1") || !game.readLine()) return timing;
    timing.startMs = msSince(spawned);
    Clock::time_point asked = Clock::now();
    long peakKb = 0;
    if (!game.writeLine("quit")) return timing;
    game.closeInput();
    int status = game.wait(peakKb);
    timing.exitMs = msSince(asked);
    timing.ok = status == 0;
    return timing;
}

Timing timeGame(const std::string& binary, const std::string& scene) {
    // Outlives the child: timeOneRun has waited for the process or destroyed it by the time it
    // returns, and only then is the directory removed.
    FreshDirectory data;
    std::vector<std::string> args{"--headless", "--control", "--data-dir", data.path()};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    return timeOneRun(binary, args);
}

// The scene names, from the host's answer to an unknown one ("...; known: A B C").
std::vector<std::string> knownScenes(const std::string& binary) {
    FreshDirectory data;
    // The order of the redirections matters: standard error is sent to the pipe first, then
    // standard output alone is dropped. The other way round both would be lost, and the list with
    // them.
    std::string command = "'" + binary + "' --headless --data-dir '" + data.path() +
                          "' --scene ' unknown' 2>&1 >/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char chunk[512];
    while (pipe && std::fgets(chunk, sizeof chunk, pipe)) text += chunk;
    if (pipe) pclose(pipe);
    std::vector<std::string> names;
    size_t known = text.find("known:");
    if (known == std::string::npos) return names;
    // Takes the text between "known:" (6 characters) and the end of its line. In "x; known: A B"
    // the word begins at 3 and the line ends at 13, so 4 characters from 9 are taken, " A B".
    // Without a newline the count is huge and substr stops at the end of the text.
    std::istringstream list(text.substr(known + 6, text.find('\n', known) - known - 6));
    for (std::string name; list >> name;) names.push_back(name);
    return names;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // An even count gives the upper of the two middle values: 1, 2, 3, 4 gives 3. The list is a
    // copy, so sorting leaves the caller's order alone.
    return values.empty() ? 0 : values[values.size() / 2];
}

bool reportCase(const std::string& binary, const std::string& scene, int runs) {
    std::vector<double> starts, exits;
    for (int i = 0; i < runs; ++i) {
        Timing t = timeGame(binary, scene);
        if (!t.ok) {
            std::printf("  %-20s run %d failed\n", scene.empty() ? "(start-up)" : scene.c_str(), i);
            return false;
        }
        starts.push_back(t.startMs);
        exits.push_back(t.exitMs);
    }
    std::printf("  %-20s %8.1f %8.1f %8.1f %8.1f\n", scene.empty() ? "(start-up)" : scene.c_str(),
                median(starts), *std::max_element(starts.begin(), starts.end()), median(exits),
                *std::max_element(exits.begin(), exits.end()));
    return true;
}

}  // namespace

// The game's start-up against the bare SDL program, their runs taking turns so that the
// machine's load falls on both alike.
bool compareWithPeer(const std::string& binary, int runs) {
    std::vector<double> starts, exits, peerStarts, peerExits;
    for (int i = 0; i < runs; ++i) {
        Timing peer = timeOneRun(peerBinary(), {"control"});
        Timing game = timeGame(binary, "");
        if (!peer.ok || !game.ok) {
            // When both runs failed, the peer is the one named.
            std::printf("  run %d failed (%s)\n", i, peer.ok ? "the game" : "sdl_peer");
            return false;
        }
        peerStarts.push_back(peer.startMs);
        peerExits.push_back(peer.exitMs);
        starts.push_back(game.startMs);
        exits.push_back(game.exitMs);
    }
    double start = median(starts), exit = median(exits);
    double peerStart = median(peerStarts), peerExit = median(peerExits);
    std::printf("  %-20s %8.1f %8s %8.1f\n", "bare SDL (sdl_peer)", peerStart, "", peerExit);
    std::printf("  %-20s %8.1f %8s %8.1f\n", "the game", start, "", exit);
    // A ratio of medians: 150 ms against 100 ms prints 1.50.
    std::printf("  %-20s %8.2f %8s %8.2f\n", "game / bare", start / peerStart, "", exit / peerExit);
    return true;
}

int measureStartExit(const std::string& binary, int runs, bool eachScene) {
    std::printf("start-up against a bare SDL program, %d runs each taking turns, median ms\n",
                runs);
    std::printf("  %-20s %8s %8s %8s\n", "", "start", "", "exit");
    bool ok = compareWithPeer(binary, runs);
    if (!eachScene) return ok ? 0 : 1;
    std::printf("--headless --control [--scene NAME], %d runs each, ms\n", runs);
    std::printf("  %-20s %8s %8s %8s %8s\n", "scene", "start", "slowest", "exit", "slowest");
    // The call stands before "&& ok" so that it is made even after an earlier failure; the other
    // way round, one failed case would skip all the later ones.
    ok = reportCase(binary, "", runs) && ok;
    for (const std::string& scene : knownScenes(binary)) ok = reportCase(binary, scene, runs) && ok;
    return ok ? 0 : 1;
}

}  // namespace resources
