#pragma once

#include <memory>

#include "engine/automation/Autoplay.h"

namespace engine {

// What a game gives the host: the host calls these at start-up and when the application
// leaves or returns to the screen. The game's delegate owns the first scene and the view
// configuration; the engine calls nothing else of the game.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;

    // Configure the director and run the first scene; false ends the process.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // For --autoplay: a player that drives the game through synthetic input. None by default.
    virtual std::unique_ptr<Autoplay> createAutoplay() { return nullptr; }
};

}  // namespace engine
