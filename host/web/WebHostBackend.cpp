#include "host/web/WebHostBackend.h"

#include <emscripten/em_asm.h>

#include "engine/base/Log.h"
#include "game/core/Host.h"

namespace {

// A page without a back button to leave by: the back request is recorded and the game goes
// on, unless the page's configuration says otherwise.
HostConfig withoutQuittingOnBack(HostConfig config) {
    if (!config.quitOnBack) config.quitOnBack = false;
    return config;
}

// The page opens it in a new tab, past the game's grown-up gate; `what` is "privacy",
// "agreement" (the page knows where they are) or "app" (then `url` is its store page).
void askPageToOpen(const char* what, const std::string& url) {
    EM_ASM(
        {
            if (Module.lumafieldOpen) Module.lumafieldOpen(UTF8ToString($0), UTF8ToString($1));
        },
        what, url.c_str());
}

}  // namespace

WebHostBackend::WebHostBackend(HostConfig config)
    : config_(withoutQuittingOnBack(std::move(config))), desktop_(config_, false) {}

std::optional<int> WebHostBackend::callInt(const std::string& cls, const std::string& method,
                                           const std::string& sig) {
    return desktop_.callInt(cls, method, sig);
}

bool WebHostBackend::callVoid(const std::string& cls, const std::string& method,
                              const std::string& sig, const std::vector<HostArg>& args) {
    if (config_.isMissing(method)) return false;
    if (openInNewTab(cls, method, sig, args)) return true;
    return desktop_.callVoid(cls, method, sig, args);
}

bool WebHostBackend::openInNewTab(const std::string& cls, const std::string& method,
                                  const std::string& sig, const std::vector<HostArg>& args) {
    if (cls != Host::kSdkClass) return false;
    if (method == "showPrivcyDlg" && sig == "(I)V") {
        askPageToOpen("privacy", "");
    } else if (method == "showCommAgent" && sig == "(I)V") {
        askPageToOpen("agreement", "");
    } else if (method == "showApp" && sig == "(Ljava/lang/String;)V") {
        const std::string* id = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        // The id comes from the promotion server: only a package name reaches the page.
        if (!id || !DesktopHostBackend::isPackageName(*id)) {
            engine::log("web host: showApp refused an identifier that is not a package name");
            return true;
        }
        askPageToOpen("app", DesktopHostBackend::storePage(*id));
    } else {
        return false;
    }
    engine::log("web host: %s asked of the page", method.c_str());
    return true;
}
