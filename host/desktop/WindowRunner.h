#pragma once

#include <SDL_events.h>

#include "engine/automation/FrameDriver.h"
#include "host/desktop/SdlInput.h"

class FrameTimeLog;

namespace engine {
class Autoplay;
class TraceRecorder;
class View;
}  // namespace engine

// The window's loop: SDL events in (mouse and finger as touch 0, Escape as back, F11 full
// screen, focus and minimising as leaving the screen), frames out in real time. The game runs 60
// frames a second, paced by a frame cap, and by vsync too where the display refreshes at 60 Hz; a
// frame that changed nothing on screen is not drawn again, and one that changed a little is
// drawn again there only (docs/frame-cadence.md).
class WindowRunner : public engine::FrameDriver {
public:
    explicit WindowRunner(engine::View& view);

    // Until the window closes, the game ends or `seconds` of game time passed (0: no limit).
    int run(double seconds);
    int runAutoplay(engine::Autoplay& player, engine::TraceRecorder& trace, double seconds);
    // Every frame's work time goes to `log` (nullptr: none).
    void logFrameTimes(FrameTimeLog* log) { frameTimes_ = log; }

    // FrameDriver: frames on screen at the director's pace.
    void runFrames(int count) override;
    bool screenshot(const std::string& pngPath) override;

private:
    static double deadlineAfter(double seconds);
    static bool pastDeadline(double deadline);
    int runUntil(double deadline);
    bool done() const;
    void frame();
    void pace();
    void pumpEvents();
    void handle(const SDL_Event& event);

    engine::View& view_;
    bool closed_ = false;
    SdlInput input_;
    Uint64 nextFrameAt_ = 0;
    FrameTimeLog* frameTimes_ = nullptr;
};
