#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/HostBackend.h"

// A host for tests: remembers every call, answers int methods from a table (0 when unset)
// and can pretend any method, by name, is missing.
class RecordingHostBackend : public HostBackend {
public:
    struct Call {
        std::string cls;
        std::string method;
        std::string sig;
        std::vector<HostArg> args;
        bool found = false;
    };

    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<HostArg>& args) override;
    std::optional<int> callInt(const std::string& cls, const std::string& method,
                               const std::string& sig) override;

    void setMissing(const std::string& method, bool missing = true);
    void setIntAnswer(const std::string& method, int value) { answers_[method] = value; }

    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one method, in order.
    std::vector<Call> callsOf(const std::string& method) const;
    void clear() { calls_.clear(); }

private:
    bool isMissing(const std::string& method) const { return missing_.count(method) != 0; }

    std::vector<Call> calls_;
    std::set<std::string> missing_;
    std::map<std::string, int> answers_;
};
