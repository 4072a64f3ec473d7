#pragma once

#include <memory>

#include "engine/automation/AppDelegate.h"

struct HostConfig;

// The game as the page embeds it: its delegate over the web host, with its autoplay.
std::unique_ptr<engine::AppDelegate> createWebGame(const HostConfig& config);
