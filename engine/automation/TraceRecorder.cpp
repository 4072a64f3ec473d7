/*
 * Listens to the engine's trace and log from construction to destruction. Log lines are turned
 * into trace events, so both kinds can reach record(), which buffers them for takeEvents() and
 * appends them to the open file. The sinks capture `this`, so the object must outlive their
 * registration.
 */
#include "engine/automation/TraceRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/automation/detail/JsonLine.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace engine {

namespace {
// A tool that never asks for events must not make the process grow without end.
constexpr size_t kMaxPending = 100000;
}  // namespace

TraceRecorder::TraceRecorder() {
    traceSink_ = addTraceSink([this](const nlohmann::json& event) { record(event); });
    logSink_ = addLogSink([this](const std::string& line) {
        // A line logged while this sink is already at work is skipped, so logging from within the
        // trace cannot recurse.
        if (inLog_) return;
        inLog_ = true;
        traceEvent({{"ev", "log"}, {"text", line}});
        inLog_ = false;
    });
}

TraceRecorder::~TraceRecorder() {
    removeLogSink(logSink_);
    removeTraceSink(traceSink_);
    if (file_) std::fclose(file_);
}

bool TraceRecorder::openFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        log("TraceRecorder: cannot write %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    // The old file is closed only once the new one is open.
    if (file_) std::fclose(file_);
    file_ = file;
    return true;
}

std::vector<nlohmann::json> TraceRecorder::takeEvents() { return std::exchange(pending_, {}); }

void TraceRecorder::keepEvents(bool keep) {
    keepEvents_ = keep;
    if (!keep) pending_.clear();
}

void TraceRecorder::record(const nlohmann::json& event) {
    if (keepEvents_) {
        // Drops the oldest half at once: at 100000 events the first 50000 go, so the costly shift
        // is not paid on every event.
        if (pending_.size() >= kMaxPending)
            pending_.erase(pending_.begin(), pending_.begin() + kMaxPending / 2);
        pending_.push_back(event);
    }
    if (!file_) return;
    std::string line = jsonLine(event);
    line += '\n';
    // Flushed per event so the file is complete up to any crash.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        std::fclose(file_);
        file_ = nullptr;
        log("TraceRecorder: writing the trace failed; the trace file stops here");
    }
}

}  // namespace engine
