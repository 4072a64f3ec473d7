#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/HostBackend.h"

// The game's calls into the host activity, one function per host method. Each one goes
// through the installed backend, reports itself to the trace as a "host" event
// ({"ev":"host","class","method","sig","arg","found"}; "arg" only for calls that take one,
// "result" for int calls the host answered) and survives a host that lacks the method: the
// miss is logged and the game carries on with a default.
class Host {
public:
    static constexpr const char* kActivityClass = "com/quillfen/lumafield/GZActivity";
    static constexpr const char* kSdkClass = "com/tz/sdk/OrloTZUtil";

    // Until a host installs its own, a NullHostBackend answers: every method missing.
    static void setBackend(std::unique_ptr<HostBackend> backend);
    static HostBackend& backend();

    // GZActivity. Each returns whether the host had the method.
    static bool info(int adCode);
    static bool backButtonClicked();  // logs nothing itself: ExitGame reports the outcome
    static bool unZip(const std::string& archivePath);

    // OrloTZUtil.
    static bool showOrHideAd(int adCode);
    static bool showApp(const std::string& appId);
    static bool disableExitDialog(int value);
    static bool showCommAgent(int value);
    static bool showPrivcyDlg(int value);
    // The answers, or their defaults when the host lacks the method: 0, 0 and 1.
    static int getOpenday();
    static int getPkgType();
    static int IsShowCommAgent();

private:
    static bool callVoid(const char* cls, const char* method, const char* sig,
                         std::vector<HostArg> args, const char* missLog);
    static int callInt(const char* cls, const char* method, const char* sig, int fallback,
                       const char* missLog);
};
