/*
 * Runs each scene of the game in a window for a set time, and a bare SDL window for the same time
 * just before it, then prints both side by side. Every run is a child process followed to its end,
 * and its CPU time and peak memory come from the usage the kernel reports when it is reaped. A run
 * that could not be started or waited for keeps the default status of -1, which counts as a
 * failure in the result.
 */
#include "bench/resources/WindowCost.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>

#include "bench/resources/ChildProcess.h"

namespace resources {

namespace {

WindowRun runToEnd(const std::string& binary, const std::vector<std::string>& args) {
    WindowRun run;
    auto started = std::chrono::steady_clock::now();
    ChildProcess process(binary, args, false);
    process.closeInput();
    int status = 0;
    rusage usage{};
    // Waiting here with wait4 rather than through the process object yields the child's rusage;
    // markWaited() then records that the pid is already reaped.
    if (!process.started() || wait4(process.pid(), &status, 0, &usage) != process.pid()) return run;
    process.markWaited();
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // User and system time are summed: 2 s + 1 s and 300000 us + 400000 us make 3.7 s.
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakKb = usage.ru_maxrss;
    run.status = ChildProcess::exitStatus(status);
    return run;
}

void printRow(const std::string& name, const WindowRun& run, const WindowRun& peer) {
    // 3 CPU seconds in 10 s are 30 %; beside a peer at 10 % the ratio column shows 3.00. A peer
    // without a positive figure gives 0 instead of a division by zero.
    double share = 100 * run.cpuSeconds / run.wallSeconds;
    double peerShare = 100 * peer.cpuSeconds / peer.wallSeconds;
    std::printf("  %-20s %8.2f %8.1f %9.1f %10.2f %10.2f\n", name.c_str(), run.cpuSeconds, share,
                double(run.peakKb) / 1024.0, peerShare > 0 ? share / peerShare : 0,
                peer.peakKb > 0 ? double(run.peakKb) / double(peer.peakKb) : 0);
}

}  // namespace

WindowRun runPeerWindow(double seconds) {
    return runToEnd(peerBinary(), {"window", std::to_string(seconds)});
}

int measureWindowCost(const std::string& binary, const std::vector<std::string>& scenes,
                      double seconds) {
    std::printf(
        "%.0f s in a window: CPU time against wall time, peak resident memory, and both\n"
        "against the bare SDL window (sdl_peer) run just before each scene\n",
        seconds);
    std::printf("  %-20s %8s %8s %9s %10s %10s\n", "scene", "cpu s", "cpu %", "peak MB", "cpu/bare",
                "peak/bare");
    int failed = 0;
    for (const std::string& scene : scenes) {
        WindowRun peer = runPeerWindow(seconds);
        FreshDirectory data;
        WindowRun run = runToEnd(binary, {"--scene", scene, "--seconds", std::to_string(seconds),
                                          "--data-dir", data.path()});
        // Adds at most one per scene, whichever of the two runs failed, and the remaining scenes
        // are still measured.
        failed += peer.status != 0 || run.status != 0;
        printRow("bare SDL window", peer, peer);
        printRow(scene, run, peer);
    }
    return failed ? 1 : 0;
}

}  // namespace resources
