/*
 * Formats a message into a local buffer, cut at 4095 characters, then prints it under a lock so
 * lines never interleave.
 */
#include "tools/assetc/Report.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace assetc {

void report(const char* format, ...) {
    static std::mutex mutex;
    char line[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(mutex);
    std::fprintf(stderr, "assetc: %s\n", line);
}

}  // namespace assetc
