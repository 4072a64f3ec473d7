#pragma once

#include "game/core/HostBackend.h"

// The backend before a host installs its own: there is no activity, so every method is
// missing and the game takes its "host method absent" paths (ExitGame then quits by itself).
class NullHostBackend : public HostBackend {
public:
    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<HostArg>& args) override;
    std::optional<int> callInt(const std::string& cls, const std::string& method,
                               const std::string& sig) override;
};
