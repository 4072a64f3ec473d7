#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The engine log: printf-style lines sent to every registered sink. stderr is a sink from
// the start; the trace and tests add their own.
using LogSink = std::function<void(const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Returns an id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
void setStderrLogging(bool on);

// Collects log lines while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
