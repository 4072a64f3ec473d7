#pragma once

#include <string>
#include <vector>

namespace resources {

// CPU time and peak resident memory of `seconds` in a window, per scene, each beside the
// bare SDL window's (run it under xvfb-run where there is no display). Returns 0 when every
// run ended cleanly.
int measureWindowCost(const std::string& binary, const std::vector<std::string>& scenes,
                      double seconds);

// What one windowed run to its end cost.
struct WindowRun {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    long peakKb = -1;
    int status = -1;
};
// `seconds` of the bare SDL window (sdl_peer window).
WindowRun runPeerWindow(double seconds);

}  // namespace resources
