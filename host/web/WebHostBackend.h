#pragma once

#include <string>

#include "game/core/HostBackend.h"
#include "host/desktop/HostConfig.h"
#include "host/desktop/backend/DesktopHostBackend.h"

// The host activity as the browser page plays it. The answers (package type, agreement,
// open day) and the methods that behave as absent come from the page's configuration, as
// the desktop's do from its host-config file; the privacy text, the agreement and another
// app's page open in a new tab, and only after the page's grown-up gate. The rest is the
// desktop's behaviour.
class WebHostBackend : public HostBackend {
public:
    explicit WebHostBackend(HostConfig config);

    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<HostArg>& args) override;
    std::optional<int> callInt(const std::string& cls, const std::string& method,
                               const std::string& sig) override;

private:
    // True when the page took the request (it opens the tab once a grown-up passed).
    bool openInNewTab(const std::string& cls, const std::string& method, const std::string& sig,
                      const std::vector<HostArg>& args);

    HostConfig config_;
    DesktopHostBackend desktop_;
};
