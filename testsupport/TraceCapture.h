#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace testsupport {

// Collects trace events while alive; with Logs::Join the log lines too, as "log" events
// stamped with the game time, the way the automation's recorder joins them.
class TraceCapture {
public:
    enum class Logs { Apart, Join };

    explicit TraceCapture(Logs logs = Logs::Apart) {
        traceSink_ =
            engine::addTraceSink([this](const nlohmann::json& e) { events_.push_back(e); });
        if (logs == Logs::Join) {
            logSink_ = engine::addLogSink([this](const std::string& line) {
                events_.push_back(
                    {{"ev", "log"}, {"text", line}, {"t", engine::Clock::instance().gameTime()}});
            });
        }
    }
    ~TraceCapture() {
        engine::removeTraceSink(traceSink_);
        if (logSink_ >= 0) engine::removeLogSink(logSink_);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<nlohmann::json>& events() const { return events_; }
    // The events of one kind ("scene", "log", ...), in order.
    std::vector<nlohmann::json> of(const std::string& ev) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events_)
            if (e.value("ev", "") == ev) out.push_back(e);
        return out;
    }
    // Whether a joined log line contains `text`.
    bool logged(const std::string& text) const {
        for (const auto& e : of("log"))
            if (e.value("text", "").find(text) != std::string::npos) return true;
        return false;
    }
    void clear() { events_.clear(); }

private:
    int traceSink_ = -1;
    int logSink_ = -1;
    std::vector<nlohmann::json> events_;
};

}  // namespace testsupport
