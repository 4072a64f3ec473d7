/*
 * Passes the game's requests to the surrounding Java host through one replaceable backend. The
 * named wrappers supply the class, method, signature and arguments; two shared helpers make the
 * call, trace it along with whether the method was found, and log a miss. A null backend serves
 * until another is installed. The bool results tell whether the host has the method, not what it
 * did, and the int queries return a fallback when there is no answer.
 */
#include "game/core/Host.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "game/core/NullHostBackend.h"

namespace {

// Built on first use, so a call made while other static objects are still being constructed
// already finds a backend.
std::unique_ptr<HostBackend>& installedBackend() {
    static std::unique_ptr<HostBackend> backend = std::make_unique<NullHostBackend>();
    return backend;
}

nlohmann::json hostEvent(const char* cls, const char* method, const char* sig, bool found) {
    return {{"ev", "host"}, {"class", cls}, {"method", method}, {"sig", sig}, {"found", found}};
}

nlohmann::json argJson(const HostArg& arg) {
    // An argument that is not an int has to hold a string, or std::get throws.
    if (const int* value = std::get_if<int>(&arg)) return *value;
    return std::get<std::string>(arg);
}

}  // namespace

void Host::setBackend(std::unique_ptr<HostBackend> backend) {
    // Passing null brings back the null backend, so there is an object to dereference at all
    // times. The previous backend is destroyed here, which ends the validity of references
    // obtained from backend().
    installedBackend() = backend ? std::move(backend) : std::make_unique<NullHostBackend>();
}

HostBackend& Host::backend() { return *installedBackend(); }

bool Host::callVoid(const char* cls, const char* method, const char* sig, std::vector<HostArg> args,
                    const char* missLog) {
    bool found = backend().callVoid(cls, method, sig, args);
    nlohmann::json event = hostEvent(cls, method, sig, found);
    // The trace field holds a single value; a call without arguments leaves it out.
    if (args.size() == 1) event["arg"] = argJson(args.front());
    engine::traceEvent(std::move(event));
    // A null text means that a miss is not logged, as with the back button.
    if (!found && missLog) engine::log("%s", missLog);
    return found;
}

int Host::callInt(const char* cls, const char* method, const char* sig, int fallback,
                  const char* missLog) {
    // An empty optional means the method was not found. An answer of 0 counts as found and is
    // traced as a result, even where the fallback is also 0.
    std::optional<int> answer = backend().callInt(cls, method, sig);
    nlohmann::json event = hostEvent(cls, method, sig, answer.has_value());
    if (answer) event["result"] = *answer;
    engine::traceEvent(std::move(event));
    // Unlike in callVoid, the text is not checked for null, so each int query must supply one.
    if (!answer) engine::log("%s", missLog);
    return answer.value_or(fallback);
}

bool Host::info(int adCode) {
    return callVoid(kActivityClass, "info", "(I)V", {adCode},
                    "jni-java: payProp method not exist!");
}

bool Host::backButtonClicked() {
    // A miss is silent here; ExitGame logs its own lines and then ends the game.
    return callVoid(kActivityClass, "backButtonClicked", "()V", {}, nullptr);
}

bool Host::unZip(const std::string& archivePath) {
    // JNI notation for one String argument and no result; the signature has to agree with the type
    // of the argument passed along.
    return callVoid(kActivityClass, "unZip", "(Ljava/lang/String;)V", {archivePath},
                    "jni-java: unZip method not exist!");
}

bool Host::showOrHideAd(int adCode) {
    return callVoid(kSdkClass, "showOrHideAd", "(I)V", {adCode},
                    "jni-java: payProp method not exist!");
}

bool Host::showApp(const std::string& appId) {
    return callVoid(kSdkClass, "showApp", "(Ljava/lang/String;)V", {appId},
                    "jni-java: showApp method not exist!");
}

bool Host::disableExitDialog(int value) {
    return callVoid(kSdkClass, "disableExitDialog", "(I)V", {value},
                    "jni-java: disableExitDialog method not exist!");
}

bool Host::showCommAgent(int value) {
    return callVoid(kSdkClass, "showCommAgent", "(I)V", {value},
                    "jni-java: showCommAgent method not exist!");
}

bool Host::showPrivcyDlg(int value) {
    return callVoid(kSdkClass, "showPrivcyDlg", "(I)V", {value},
                    "jni-java: showPrivcyDlg method not exist!");
}

int Host::getOpenday() {
    return callInt(kSdkClass, "getOpenday", "()I", 0, "jni-java: getShowTime method not exist!");
}

int Host::getPkgType() {
    return callInt(kSdkClass, "getPkgType", "()I", 0, "jni-java: getPkgType method not exist!");
}

int Host::IsShowCommAgent() {
    // Without an answer from the host this reports 1, whereas the other two int queries fall back
    // to 0.
    return callInt(kSdkClass, "IsShowCommAgent", "()I", 1,
                   "jni-java: IsShowCommAgent method not exist!");
}
