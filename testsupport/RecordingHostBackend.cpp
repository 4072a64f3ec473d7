/*
 * Stands in for the platform host by logging each call and answering from tables the test fills.
 * Calls to methods marked missing are logged too, with `found` false, so a test can check that the
 * game tried them.
 */
#include "testsupport/RecordingHostBackend.h"

bool RecordingHostBackend::callVoid(const std::string& cls, const std::string& method,
                                    const std::string& sig, const std::vector<HostArg>& args) {
    // Only the method name decides; class and signature are ignored.
    bool found = !isMissing(method);
    calls_.push_back({cls, method, sig, args, found});
    return found;
}

std::optional<int> RecordingHostBackend::callInt(const std::string& cls, const std::string& method,
                                                 const std::string& sig) {
    bool found = !isMissing(method);
    calls_.push_back({cls, method, sig, {}, found});
    // No value means the method is missing, which differs from a present method without a set
    // answer: that one returns 0.
    if (!found) return std::nullopt;
    auto it = answers_.find(method);
    return it == answers_.end() ? 0 : it->second;
}

void RecordingHostBackend::setMissing(const std::string& method, bool missing) {
    if (missing)
        missing_.insert(method);
    else
        missing_.erase(method);
}

std::vector<RecordingHostBackend::Call> RecordingHostBackend::callsOf(
    const std::string& method) const {
    // Copies, so the result stays valid after clear() or further calls.
    std::vector<Call> out;
    for (const auto& call : calls_)
        if (call.method == method) out.push_back(call);
    return out;
}
