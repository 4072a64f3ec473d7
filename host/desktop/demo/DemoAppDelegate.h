#pragma once

#include "engine/automation/AppDelegate.h"

namespace demo {

// Starts the demo the way the game will start: view configuration, then the first scene.
class DemoAppDelegate : public engine::AppDelegate {
public:
    DemoAppDelegate();
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    std::unique_ptr<engine::Autoplay> createAutoplay() override;
};

}  // namespace demo
