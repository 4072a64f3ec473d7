#pragma once

#include <functional>
#include <string>

#include "game/core/HostBackend.h"
#include "host/desktop/HostConfig.h"

// The host activity as the desktop plays it: the answers come from the host-config file,
// the methods it lists as missing behave as absent, and so does anything the Android
// activity does not have (an unknown name or signature). Ads are only logged; the privacy
// and agreement requests show their texts in a message box when there is a window, where
// showApp opens the app's store page. The game has asked a grown-up before each of these.
class DesktopHostBackend : public HostBackend {
public:
    DesktopHostBackend(HostConfig config, bool headless);

    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<HostArg>& args) override;
    std::optional<int> callInt(const std::string& cls, const std::string& method,
                               const std::string& sig) override;

    // Asked on a back-button request when the configuration does not quit at once; the
    // game ends if it answers true (a window can ask the person).
    void setConfirmQuit(std::function<bool()> confirm) { confirmQuit_ = std::move(confirm); }

    // Opens a web page; by default the desktop's browser.
    void setOpenPage(std::function<void(const std::string&)> open) { openPage_ = std::move(open); }

    // A well-formed Java package name, such as "com.example.app".
    static bool isPackageName(const std::string& id);
    // The app's page in the store, for a well-formed package name.
    static std::string storePage(const std::string& id);

private:
    bool has(const std::string& cls, const std::string& method, const std::string& sig) const;
    void dispatch(const std::string& method, const std::vector<HostArg>& args);
    void backButtonClicked();
    // The pond's home button and back key send code 1002 and leave the leaving to the host.
    static constexpr int kLeavePond = 1002;
    void leavePond();
    void showApp(const std::string& id);
    void showText(const char* title, const char* text);

    HostConfig config_;
    bool headless_;
    bool quitOnBack_;
    std::function<bool()> confirmQuit_;
    std::function<void(const std::string&)> openPage_;
};
