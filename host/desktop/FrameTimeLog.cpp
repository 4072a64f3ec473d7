#include "host/desktop/FrameTimeLog.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

FrameTimeLog::~FrameTimeLog() {
    if (file_) std::fclose(file_);
}

bool FrameTimeLog::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_)
        engine::log("lumafield: cannot write frame times to %s: %s", path.c_str(),
                    std::strerror(errno));
    return file_ != nullptr;
}

// Buffered by stdio: a line costs a microsecond or so, and the file is written out in
// blocks, never once a frame.
void FrameTimeLog::record(double gameTime, double workMs) {
    if (file_) std::fprintf(file_, "%.4f %.3f\n", gameTime, workMs);
}
