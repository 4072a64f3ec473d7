#include "host/desktop/GameEntry.h"
#include "host/desktop/demo/DemoAppDelegate.h"

// Until the game is built into the binary, the host runs the engine demo.
std::unique_ptr<engine::AppDelegate> createAppDelegate(const HostContext&) {
    return std::make_unique<demo::DemoAppDelegate>();
}
