/*
 * Drives the game in a window: each pass takes in SDL events, advances the director, draws and
 * then waits for the next frame's time. The timed run and autoplay both end in the same loop,
 * which stops when the window is closed, the director is ending or a deadline in game time is
 * reached. Events act on the loop through closed_, while the game acts on it through the
 * director's state, so done() joins the two. Pacing keeps its schedule in nextFrameAt_, where zero
 * means that the next frame starts a new one.
 */
#include "host/desktop/WindowRunner.h"

#include <limits>

#include <SDL.h>

#include "engine/automation/Application.h"
#include "engine/automation/Autoplay.h"
#include "engine/automation/ControlSession.h"
#include "engine/automation/FrameCapture.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "host/desktop/FrameTimeLog.h"

using engine::Director;

namespace {
// Only a display refreshing at the game's own 60 Hz can pace it: vsync at 144 Hz would not.
bool displayRefreshesAtSixty(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    // A negative index means SDL could not tell the display, and a mode that cannot be read also
    // counts as no. The range takes in 59 because SDL 2 gives the rate as a whole number, so a
    // 59.94 Hz mode may be reported as 59 or 60.
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
           mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}
}  // namespace

WindowRunner::WindowRunner(engine::View& view) : view_(view), input_(view) {
    // The order matters: vsync is requested only once the display has passed the check. This
    // happens once, at construction, so moving the window to another display later does not change
    // the choice.
    bool vsync =
        displayRefreshesAtSixty(view.window()) && SDL_RenderSetVSync(view.renderer().sdl(), 1) == 0;
    engine::log("WindowRunner: frames paced by %s",
                vsync ? "vsync and a 60 Hz cap" : "a 60 Hz cap");
}

bool WindowRunner::done() const { return closed_ || Director::getInstance()->isEnding(); }

int WindowRunner::run(double seconds) { return runUntil(deadlineAfter(seconds)); }

double WindowRunner::deadlineAfter(double seconds) {
    // Infinity lets "no limit" go through the same comparison as a real deadline, since game time
    // never reaches it. With the clock at 12.0, 30 seconds gives 42.0, while 0 or a negative
    // number gives infinity.
    return seconds > 0 ? engine::Clock::instance().gameTime() + seconds
                       : std::numeric_limits<double>::infinity();
}

bool WindowRunner::pastDeadline(double deadline) {
    return engine::Clock::instance().gameTime() >= deadline;
}

int WindowRunner::runUntil(double deadline) {
    while (!done() && !pastDeadline(deadline)) {
        if (Director::getInstance()->isAnimating()) {
            frame();
        } else {
            // Away from the screen: sleep until something happens instead of spinning.
            SDL_Event event;
            // The 200 ms limit brings the loop back to its conditions about five times a second
            // even when no event comes, so an ending or a deadline is still noticed.
            if (SDL_WaitEventTimeout(&event, 200)) handle(event);
            // Time spent asleep must not count as lateness: zero makes pace() start afresh from
            // the first frame after the return.
            nextFrameAt_ = 0;
        }
    }
    engine::traceEvent({{"ev", "exit"}});
    return 0;
}

int WindowRunner::runAutoplay(engine::Autoplay& player, engine::TraceRecorder& trace,
                              double seconds) {
    engine::ControlSession session(*this, trace);
    // Taken once and used for both phases, so the time autoplay spends is not granted again to the
    // loop that follows.
    const double deadline = deadlineAfter(seconds);
    nlohmann::json answer;
    while (!done() && !session.quitRequested() && !pastDeadline(deadline)) {
        if (!session.playStep(player, answer)) break;
    }
    // Turning the session's quit into closed_ makes runUntil() leave at once, yet still through
    // its end, where the exit event is traced.
    if (session.quitRequested()) closed_ = true;
    // The player is done; the window stays until it is closed or the time is up.
    return runUntil(deadline);
}

void WindowRunner::runFrames(int count) {
    // done() is asked before each frame, so fewer than `count` frames run when the window closes
    // or the game ends on the way.
    for (int i = 0; i < count && !done(); ++i) frame();
}

bool WindowRunner::screenshot(const std::string& pngPath) {
    bool saved = engine::captureFrame(pngPath);
    // The present follows whether or not the picture was saved; the result reports the capture
    // alone.
    view_.renderer().present();
    return saved;
}

void WindowRunner::frame() {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double gameTime = engine::Clock::instance().gameTime();
    pumpEvents();
    // The events just handled may have closed the window or ended the game. Returning here skips
    // the game step as well as the time record and the wait.
    if (done()) return;
    Director* director = Director::getInstance();
    director->runFrame(false);
    // Asked again because runFrame() may itself have ended the game or stopped the animation.
    if (director->isAnimating() && !director->isEnding()) {
        // The renderer draws and shows only what changed: nothing, for a still frame.
        director->drawScene();
        view_.renderer().present();
    }
    if (frameTimes_) {
        // Measured before pace(), so the cap's sleep is left out; a wait for vsync inside
        // present() is counted.
        const double ms = double(SDL_GetPerformanceCounter() - start) * 1000.0 /
                          double(SDL_GetPerformanceFrequency());
        frameTimes_->record(gameTime, ms);
    }
    pace();
}

// Real time: one frame per animation interval, without drifting. With vsync the present has
// already waited for the display, and the cap finds little or nothing left to wait.
void WindowRunner::pace() {
    Director* director = Director::getInstance();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const auto interval =
        static_cast<Uint64>(director->getAnimationInterval() * static_cast<double>(frequency));
    Uint64 now = SDL_GetPerformanceCounter();
    // A frame that is a little late keeps the old schedule, and the following waits shrink until
    // it has caught up. Beyond five intervals, about 83 ms at 60 frames a second, the schedule
    // restarts from now, so a long stall is not followed by a burst of hurried frames.
    if (nextFrameAt_ == 0 || now > nextFrameAt_ + 5 * interval) nextFrameAt_ = now;
    nextFrameAt_ += interval;
    // The comparison also guards the unsigned subtraction, which would wrap to a huge delay. Whole
    // milliseconds round down: 16.67 ms sleeps 16, and the lost part does not add up because the
    // next time is counted from the schedule, not from the waking.
    if (nextFrameAt_ > now) SDL_Delay(static_cast<Uint32>((nextFrameAt_ - now) * 1000 / frequency));
}

void WindowRunner::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void WindowRunner::handle(const SDL_Event& event) {
    auto& application = engine::Application::instance();
    // Input goes first, and an event it takes is not looked at further.
    if (input_.handle(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            // Uncovered, resized or shown again: what the window shows may be spoilt.
            view_.renderer().redrawWhole();
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The size is asked of the renderer instead of being read from the event,
                    // whose numbers are in window units and can differ from pixels on a
                    // high-density display.
                    engine::PixelSize size = view_.renderer().outputSize();
                    view_.setFrameSize(size.w, size.h);
                    break;
                }
                // Minimising can bring both events, so enterBackground() may be called twice in a
                // row; the same holds for the pair that leads back.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    application.enterBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    application.enterForeground();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}
