/*
 * Answers the calls the game makes to its host activity when it runs on the desktop. A call first
 * has to match a table of class, method and signature and must not be listed as missing in the
 * configuration; the return type in the signature then decides whether callVoid or callInt may
 * serve it. Integer answers come straight from the configuration, while void calls are dispatched
 * by method name to the director, a message box, the store page or just the log. Running headless
 * changes the default for the back button and keeps pages from being opened.
 */
#include "host/desktop/backend/DesktopHostBackend.h"

#include <regex>

#include <SDL_messagebox.h>
#include <SDL_misc.h>

#include "engine/base/Log.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "game/app/SceneFlowTable.h"
#include "game/core/Host.h"
#include "host/desktop/backend/DesktopTexts.h"

namespace {

// What the Android activity offers, by class, method and signature.
struct Method {
    const char* cls;
    const char* name;
    const char* sig;
};

// A call must match a whole row. A new row ending in ")V" needs a branch in dispatch(), or it is
// just logged; one ending in ")I" needs a line in callInt(), or it gets the agreement setting as
// its answer.
constexpr Method kMethods[] = {
    {Host::kActivityClass, "info", "(I)V"},
    {Host::kActivityClass, "backButtonClicked", "()V"},
    {Host::kActivityClass, "unZip", "(Ljava/lang/String;)V"},
    {Host::kSdkClass, "showOrHideAd", "(I)V"},
    {Host::kSdkClass, "showApp", "(Ljava/lang/String;)V"},
    {Host::kSdkClass, "disableExitDialog", "(I)V"},
    {Host::kSdkClass, "getOpenday", "()I"},
    {Host::kSdkClass, "getPkgType", "()I"},
    {Host::kSdkClass, "IsShowCommAgent", "()I"},
    {Host::kSdkClass, "showCommAgent", "(I)V"},
    {Host::kSdkClass, "showPrivcyDlg", "(I)V"},
};

std::string text(const std::vector<HostArg>& args) {
    // An absent first argument and one of another type both give "", as get_if yields null when
    // the variant holds something else.
    const std::string* s = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    return s ? *s : "";
}

int number(const std::vector<HostArg>& args) {
    // Falls back to 0 in the same way, so a method without a number is logged with 0.
    const int* i = args.empty() ? nullptr : std::get_if<int>(&args[0]);
    return i ? *i : 0;
}

SDL_Window* window() {
    engine::View* view = engine::Director::getInstance()->getView();
    return view ? view->window() : nullptr;
}

}  // namespace

// quitOnBack_ is worked out from config_, not from the parameter that was moved away. This relies
// on config_ being declared before it in the class, since members are initialised in that order.
DesktopHostBackend::DesktopHostBackend(HostConfig config, bool headless)
    : config_(std::move(config)),
      headless_(headless),
      quitOnBack_(config_.quitsOnBack(headless)),
      openPage_([](const std::string& url) {
          if (SDL_OpenURL(url.c_str()) != 0)
              engine::log("desktop host: cannot open %s: %s", url.c_str(), SDL_GetError());
      }) {}

bool DesktopHostBackend::has(const std::string& cls, const std::string& method,
                             const std::string& sig) const {
    // The configuration lists bare method names, so a name listed there is absent whatever its
    // class or signature.
    if (config_.isMissing(method)) return false;
    for (const Method& m : kMethods)
        if (cls == m.cls && method == m.name && sig == m.sig) return true;
    return false;
}

bool DesktopHostBackend::callVoid(const std::string& cls, const std::string& method,
                                  const std::string& sig, const std::vector<HostArg>& args) {
    // False tells the caller that there is no such method. True says only that the call was
    // dispatched: a showApp refused for its identifier still returns true.
    if (!has(cls, method, sig) || sig.ends_with(")I")) return false;
    dispatch(method, args);
    return true;
}

std::optional<int> DesktopHostBackend::callInt(const std::string& cls, const std::string& method,
                                               const std::string& sig) {
    if (!has(cls, method, sig) || !sig.ends_with(")I")) return std::nullopt;
    if (method == "getOpenday") return config_.openDay;
    if (method == "getPkgType") return config_.pkgType;
    // IsShowCommAgent is the one integer method of the table left at this point.
    return config_.showAgreement;
}

void DesktopHostBackend::dispatch(const std::string& method, const std::vector<HostArg>& args) {
    // The name alone is enough here because has() has already matched the class and signature. An
    // info call with a code other than kLeavePond falls through to the last branch and is logged.
    if (method == "backButtonClicked")
        backButtonClicked();
    else if (method == "showApp")
        showApp(text(args));
    else if (method == "showPrivcyDlg")
        showText("Privacy", DesktopTexts::privacy());
    else if (method == "showCommAgent")
        showText("User agreement", DesktopTexts::agreement());
    else if (method == "info" && number(args) == kLeavePond)
        leavePond();
    else if (method == "unZip")
        engine::log("desktop host: unZip %s (not unpacked here)", text(args).c_str());
    else
        engine::log("desktop host: %s %d", method.c_str(), number(args));
}

// No advertisement shows here, so nothing else answers the pond's way out: the pond goes
// home as every other scene does.
void DesktopHostBackend::leavePond() {
    engine::log("desktop host: code %d, home from the pond", kLeavePond);
    SceneFlowTable::goHomeFromRunningScene();
}

void DesktopHostBackend::backButtonClicked() {
    // The configured answer comes first, so nobody is asked when the game quits anyway. The
    // callback is tested before the call because calling an empty std::function throws; with none
    // set, the game goes on.
    bool quit = quitOnBack_ || (confirmQuit_ && confirmQuit_());
    engine::log("desktop host: back button, %s", quit ? "quitting" : "the game goes on");
    if (quit) engine::Director::getInstance()->end();
}

bool DesktopHostBackend::isPackageName(const std::string& id) {
    // Needs at least two parts joined by dots, each starting with a letter: "com.tz.Game_2"
    // passes, "com" and "com.2app" do not. It is static so that the pattern is built once.
    static const std::regex pattern("^[a-zA-Z][a-zA-Z0-9_]*(\\.[a-zA-Z][a-zA-Z0-9_]*)+$");
    // Length is tested first, which keeps very long input away from std::regex, whose matching can
    // recurse deeply.
    return id.size() <= 255 && std::regex_match(id, pattern);
}

std::string DesktopHostBackend::storePage(const std::string& id) {
    // Nothing is escaped here, so the identifier must have passed isPackageName(); letters,
    // digits, underscores and dots need no escaping in a query.
    return "https://play.google.com/store/apps/details?id=" + id;
}

void DesktopHostBackend::showApp(const std::string& id) {
    // The id comes from the promotion server: only a package name is logged or put into the
    // page's address, so nothing else it holds reaches a terminal, a shell or the browser.
    if (!isPackageName(id)) {
        engine::log("desktop host: showApp refused an identifier that is not a package name");
        return;
    }
    // Comes after the name check, so a bad identifier is refused alike with and without a window.
    if (headless_) {
        engine::log("desktop host: showApp %s (recorded, nothing opened headless)", id.c_str());
        return;
    }
    engine::log("desktop host: showApp %s opens its store page", id.c_str());
    openPage_(storePage(id));
}

void DesktopHostBackend::showText(const char* title, const char* body) {
    engine::log("desktop host: %s requested", title);
    // Without a view there is no window, and the log line above is all that happens. The message
    // box blocks until it is dismissed, so no frames run meanwhile.
    if (SDL_Window* w = window())
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, body, w) != 0)
            engine::log("desktop host: cannot show the %s text: %s", title, SDL_GetError());
}
