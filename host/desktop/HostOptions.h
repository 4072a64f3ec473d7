#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/RenderBackend.h"

// The command line of the desktop host.
struct HostOptions {
    bool headless = false;
    bool control = false;
    bool fullscreen = false;
    bool autoplay = false;
    bool help = false;
    bool version = false;
    int width = 960;
    int height = 540;
    engine::RenderBackend renderer = engine::RenderBackend::Software;  // headless frames
    std::string tracePath;
    std::string frameTimesPath;  // window: each frame's work time, for measuring tools
    std::string dataDir;         // "" = the platform's per-user data directory
    std::string assetsDir;       // "" = beside the binary, or ../share/lumafield/assets from it
    std::string hostConfigPath;
    std::string promoBase;
    std::string scene;
    std::string language;  // --lang: this run's language, over the grown-up corner's
    std::optional<int64_t> clockEpoch;
    std::optional<double> seconds;
    int rounds = 1;  // headless autoplay: plays in one process, for soak runs
};

// False with a message in `error` for an unknown flag or a bad value.
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);
std::string hostUsage();
