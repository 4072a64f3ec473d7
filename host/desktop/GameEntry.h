#pragma once

#include <memory>

#include "engine/automation/AppDelegate.h"

struct HostConfig;
struct HostOptions;

// What the host hands the game it embeds.
struct HostContext {
    const HostOptions& options;
    const HostConfig& config;
};

// Defined by the game the binary is built with; it may also register its scenes
// (engine::SceneRegistry) and activity hooks (engine::Application) here.
std::unique_ptr<engine::AppDelegate> createAppDelegate(const HostContext& host);
