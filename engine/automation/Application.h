#pragma once

#include <functional>
#include <vector>

namespace engine {

class AppDelegate;

// The running application as the host sees it: it holds the game's delegate and carries
// the host's lifecycle notices to it. The host activity may also want its own work done on
// pause and resume (on Android the activity tells the game's sound to pause), which hosts
// add with addActivityHook so that every way of leaving the screen does the same.
class Application {
public:
    using ActivityHook = std::function<void(bool foreground)>;

    static Application& instance();

    // Not owned; must outlive the run.
    void setDelegate(AppDelegate* delegate) { delegate_ = delegate; }
    AppDelegate* delegate() const { return delegate_; }

    // Calls applicationDidFinishLaunching; false (logged) without a delegate or on failure.
    bool launch();
    // Each happens once per change: a second background notice is ignored.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    void addActivityHook(ActivityHook hook) { hooks_.push_back(std::move(hook)); }
    // For tests and hosts that start over.
    void reset();

private:
    AppDelegate* delegate_ = nullptr;
    bool background_ = false;
    std::vector<ActivityHook> hooks_;
};

}  // namespace engine
