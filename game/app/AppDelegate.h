#pragma once

#include "engine/automation/AppDelegate.h"

// The game as the host starts it: the view configuration, the first scene (the one the host
// was asked to start in, if any), and the animation loop stopped while the application is
// away.
class AppDelegate : public engine::AppDelegate {
public:
    // Installs the scene flow (and the scenes for starting by name) and the obfuscated
    // picture reads.
    AppDelegate();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static constexpr float kDesignWidth = 960;
    static constexpr float kDesignHeight = 540;
};
