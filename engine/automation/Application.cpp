/*
 * Passes launch, background and foreground notices from the host to the game's delegate, then to
 * the hooks. background_ remembers the current side, so only real changes get through.
 */
#include "engine/automation/Application.h"

#include "engine/automation/AppDelegate.h"
#include "engine/base/Log.h"

namespace engine {

Application& Application::instance() {
    static Application application;
    return application;
}

bool Application::launch() {
    if (!delegate_) {
        log("Application: no delegate to launch");
        return false;
    }
    if (!delegate_->applicationDidFinishLaunching()) {
        log("Application: the game did not finish launching");
        return false;
    }
    return true;
}

void Application::enterBackground() {
    // The flag is set before anyone is called, so a repeated notice from inside the delegate or a
    // hook also ends here.
    if (background_) return;
    background_ = true;
    // The delegate hears first, then the hooks in the order they were added; the hooks run even
    // without a delegate.
    if (delegate_) delegate_->applicationDidEnterBackground();
    for (auto& hook : hooks_) hook(false);
}

void Application::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (delegate_) delegate_->applicationWillEnterForeground();
    for (auto& hook : hooks_) hook(true);
}

void Application::reset() {
    delegate_ = nullptr;
    background_ = false;
    hooks_.clear();
}

}  // namespace engine
