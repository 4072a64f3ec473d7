#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Collects the trace for tools: every trace event goes to the --trace file (one JSON line
// each, flushed so a crash loses nothing) and to a buffer that the `events` command empties;
// every engine log line becomes an {"ev":"log"} event.
class TraceRecorder {
public:
    TraceRecorder();
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // False (logged) when the file cannot be created.
    bool openFile(const std::string& path);
    // The events since the last call.
    std::vector<nlohmann::json> takeEvents();
    // Off when nothing can send an `events` command: the events then go to the file only,
    // so a long play without a tool does not grow the buffer. On by default.
    void keepEvents(bool keep);

private:
    void record(const nlohmann::json& event);

    int traceSink_ = -1;
    int logSink_ = -1;
    bool inLog_ = false;  // a failing trace write must not log itself in a loop
    bool keepEvents_ = true;
    std::FILE* file_ = nullptr;
    std::vector<nlohmann::json> pending_;
};

}  // namespace engine
