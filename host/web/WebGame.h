#pragma once

#include <memory>

#include "engine/automation/AppDelegate.h"

#include <string>

struct HostConfig;

// The game as the page embeds it: its delegate over the web host, with its autoplay; an
// empty `promoBase` keeps the built-in more-apps server.
std::unique_ptr<engine::AppDelegate> createWebGame(const HostConfig& config,
                                                   const std::string& promoBase);
