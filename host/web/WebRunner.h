#pragma once

#include <memory>
#include <string>

#include <SDL_events.h>

#include <nlohmann/json.hpp>

#include "engine/automation/ControlSession.h"
#include "engine/automation/FrameDriver.h"
#include "engine/automation/TraceRecorder.h"
#include "host/desktop/SdlInput.h"

namespace engine {
class Autoplay;
class View;
}  // namespace engine

// The page's loop: the browser calls tick() before every repaint (its animation frame), which
// runs as many 1/60 s game frames as real time has made due, so a fast screen does not speed
// the game up, and draws the last. Input comes through SDL as on the desktop; hiding the tab
// leaves the screen. The page's control hook runs protocol commands between ticks, and an
// autoplay, once started, moves one step a tick.
class WebRunner : public engine::FrameDriver {
public:
    explicit WebRunner(engine::View& view);

    // Hands the loop to the browser; returns at once, the page keeps it running. Driven, time
    // moves only with the control hook's commands, as in a headless run under control.
    void start(bool driven);

    std::string control(const std::string& line);
    void back();
    // The tab hidden or shown again: the game leaves the screen or comes back. (SDL's own
    // notice waits for a frame, and a hidden tab gets none.)
    void setVisible(bool visible);
    void startAutoplay(std::unique_ptr<engine::Autoplay> player);

    // While the rest of the page's files are on their way the game runs its first scene only:
    // input is held back, and its time stops `seconds` in, before the scene's own timers would
    // lead on to what has not arrived. arrived() lets it go on.
    void holdForFiles(double seconds);
    void arrived();
    bool holding() const { return holdFrames_ >= 0; }
    bool autoplaying() const { return player_ != nullptr; }

    // FrameDriver: commands' frames run at once, drawing only the last.
    void runFrames(int count) override;
    bool screenshot(const std::string& pngPath) override;

private:
    static void tickThunk(void* self);
    void tick();
    void pumpEvents();
    void handle(const SDL_Event& event);
    bool heldBack(const SDL_Event& event) const;

    engine::View& view_;
    SdlInput input_;
    engine::TraceRecorder trace_;
    engine::ControlSession session_;
    std::unique_ptr<engine::Autoplay> player_;
    nlohmann::json answer_;
    bool driven_ = false;
    double lastTickMs_ = 0;
    double dueSeconds_ = 0;
    long framesRun_ = 0;
    long holdFrames_ = -1;  // the frame count time stops at while holding; -1: not holding
};
