#pragma once

#include <cstdio>
#include <string>

// The work time of every window frame, for measuring tools (--frame-times): one line a
// frame, "GAME_TIME_S WORK_MS", from the frame's start to the end of its present, so the
// pacing sleep is not counted and a frame that overran is not merged with the next.
class FrameTimeLog {
public:
    FrameTimeLog() = default;
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // False (with the reason logged) when the file cannot be made.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void record(double gameTime, double workMs);

private:
    std::FILE* file_ = nullptr;
};
