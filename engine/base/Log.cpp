/*
 * Formats each line once, then passes it to stderr, if that is on, and to the registered sinks in
 * order of id. The sinks sit in a function-local static, created on first use. LogCapture is one
 * such sink, registered for its own lifetime.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct Sinks {
    std::map<int, LogSink> byId;
    int nextId = 1;
    bool toStderr = true;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

void log(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so the second pass for a long line needs its own copy.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string line;
    if (n < 0) {
        line = format;
    } else if (static_cast<size_t>(n) < sizeof small) {
        line.assign(small, n);
    } else {
        // vsnprintf also writes a closing NUL: a 600-character line needs 601 bytes and is then
        // cut back to 600.
        line.resize(n + 1);
        std::vsnprintf(line.data(), line.size(), format, copy);
        line.resize(n);
    }
    va_end(copy);

    Sinks& s = sinks();
    if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    // Copy so that a sink may add or remove sinks while being called.
    auto current = s.byId;
    for (auto& [id, sink] : current) sink(line);
}

int addLogSink(LogSink sink) {
    Sinks& s = sinks();
    int id = s.nextId++;
    s.byId[id] = std::move(sink);
    return id;
}

void removeLogSink(int id) { sinks().byId.erase(id); }

void setStderrLogging(bool on) { sinks().toStderr = on; }

LogCapture::LogCapture() {
    id_ = addLogSink([this](const std::string& line) { lines_.push_back(line); });
}

// The sink holds this object's address, so it must be removed before the object goes.
LogCapture::~LogCapture() { removeLogSink(id_); }

bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
