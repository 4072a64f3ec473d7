/*
 * Runs the game once per scene for a set time and prints its CPU time, share of wall time and peak
 * memory. A run that ends badly still gets its row and the next scene follows, but a child that
 * can't be started or waited for ends the whole measurement.
 */
#include "bench/resources/WindowCost.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>

#include "bench/resources/ChildProcess.h"

namespace resources {

int measureWindowCost(const std::string& binary, const std::vector<std::string>& scenes,
                      double seconds) {
    std::printf("%.0f s in a window: CPU time against wall time, peak resident memory\n", seconds);
    std::printf("  %-20s %8s %8s %9s\n", "scene", "cpu s", "cpu %", "peak MB");
    int failed = 0;
    for (const std::string& scene : scenes) {
        FreshDirectory data;
        auto started = std::chrono::steady_clock::now();
        ChildProcess game(
            binary,
            {"--scene", scene, "--seconds", std::to_string(seconds), "--data-dir", data.path()},
            false);
        game.closeInput();
        int status = 0;
        rusage usage{};
        // wait4 is called here, not through ChildProcess::wait, because the CPU times in `usage`
        // are needed too.
        if (!game.started() || wait4(game.pid(), &status, 0, &usage) != game.pid()) return 1;
        game.markWaited();
        double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // User and system time are summed over the threads, so the share can pass 100: 12.5 s of
        // CPU in 10 s is 125%.
        double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        failed += ChildProcess::exitStatus(status) != 0;
        std::printf("  %-20s %8.2f %8.1f %9.1f\n", scene.c_str(), cpu, 100 * cpu / wall,
                    double(usage.ru_maxrss) / 1024.0);
    }
    return failed ? 1 : 0;
}

}  // namespace resources
