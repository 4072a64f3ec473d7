#pragma once

#include <optional>

#include <SDL_events.h>

#include "engine/math/Vec2.h"

namespace engine {
class View;
}

// The player's hands as SDL reports them, in the engine's terms: the left mouse button and a
// finger on a touch screen both drive touch 0, one touch at a time (whichever came first
// holds it until it lifts; a second finger meanwhile is ignored), and keys go out as the
// engine's key codes (Escape is back, F11 toggles full screen). A press held when the window
// loses the focus or is minimised is cancelled, as a device cancels it on leaving the screen,
// so the next press starts afresh. The desktop window and the browser page share it.
class SdlInput {
public:
    explicit SdlInput(engine::View& view) : view_(view) {}

    // False for an event that is not input, left to the caller (window events are, after a
    // held press has been cancelled).
    bool handle(const SDL_Event& event);
    // A press is held (by the mouse or a finger).
    bool touching() const { return holder_.has_value(); }

private:
    enum class Source { Mouse, Finger };

    void mouseButton(const SDL_MouseButtonEvent& button, bool down);
    void finger(const SDL_TouchFingerEvent& finger);
    void key(const SDL_KeyboardEvent& key);
    void window(const SDL_WindowEvent& window);
    engine::Vec2 windowPointToWorld(float x, float y) const;
    engine::Vec2 fingerToWorld(const SDL_TouchFingerEvent& finger) const;

    engine::View& view_;
    std::optional<Source> holder_;
    SDL_FingerID finger_ = 0;
    engine::Vec2 lastAt_;  // where the held press was last seen
};
