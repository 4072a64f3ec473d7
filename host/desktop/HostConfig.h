#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>

// What the desktop host answers in place of the Android activity (--host-config FILE).
// Every key is optional.
struct HostConfig {
    // A handful of keys; anything far larger is not a host configuration.
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    int openDay = 0;                // getOpenday
    int pkgType = 0;                // getPkgType
    int showAgreement = 1;          // IsShowCommAgent
    std::set<std::string> missing;  // host methods that behave as absent
    std::optional<bool> quitOnBack;

    // Whether a back-button request ends the game at once; headless runs go on by default
    // so a test sees the request recorded.
    bool quitsOnBack(bool headless) const { return quitOnBack.value_or(!headless); }
    bool isMissing(const std::string& method) const { return missing.count(method) != 0; }

    // False with a message for a file that is missing, not a regular file or too large,
    // unreadable, bad JSON, an unknown key or a wrong type.
    static bool load(const std::string& path, HostConfig& config, std::string& error);
};
