/*
 * Turns SDL events into the engine's touch and key events. Mouse and finger events have their
 * positions converted to world coordinates and share holder_, which names the source of the touch
 * in progress; no second touch begins until the first has ended or been cancelled. Moves and
 * releases from a source that does not hold the touch are dropped. Keys take no part in this
 * state.
 */
#include "host/desktop/SdlInput.h"

#include <SDL_video.h>

#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "host/desktop/DesktopKeys.h"

namespace {
constexpr int kTouchId = 0;

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}
}  // namespace

bool SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports each touch as a mouse press; the finger events carry it.
            if (event.button.which != SDL_TOUCH_MOUSEID)
                mouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEMOTION:
            // Plain hovering sends nothing: motion counts only while the mouse holds the touch.
            if (event.motion.which != SDL_TOUCH_MOUSEID && holder_ == Source::Mouse) {
                lastAt_ = windowPointToWorld(static_cast<float>(event.motion.x),
                                             static_cast<float>(event.motion.y));
                dispatcher().dispatchTouchMoved(kTouchId, lastAt_);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event.tfinger);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key);
            return true;
        case SDL_WINDOWEVENT:
            window(event.window);
            return false;
        default:
            return false;
    }
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& button, bool down) {
    if (button.button != SDL_BUTTON_LEFT) return;
    engine::Vec2 at =
        windowPointToWorld(static_cast<float>(button.x), static_cast<float>(button.y));
    if (down && !holder_) {
        holder_ = Source::Mouse;
        lastAt_ = at;
        dispatcher().dispatchTouchBegan(kTouchId, at);
    } else if (!down && holder_ == Source::Mouse) {
        // Cleared before the dispatch, so touching() is already false when the end of the touch
        // goes out.
        holder_.reset();
        dispatcher().dispatchTouchEnded(kTouchId, at);
    }
}

void SdlInput::finger(const SDL_TouchFingerEvent& finger) {
    engine::Vec2 at = fingerToWorld(finger);
    if (finger.type == SDL_FINGERDOWN) {
        if (holder_) return;
        holder_ = Source::Finger;
        finger_ = finger.fingerId;
        lastAt_ = at;
        dispatcher().dispatchTouchBegan(kTouchId, at);
        return;
    }
    // A finger ignored when it landed is ignored in its motion and lift too, because its id
    // differs from finger_. That id keeps its old value after a lift and means something only
    // while holder_ is Finger.
    if (holder_ != Source::Finger || finger.fingerId != finger_) return;
    if (finger.type == SDL_FINGERMOTION) {
        lastAt_ = at;
        dispatcher().dispatchTouchMoved(kTouchId, at);
    } else {
        holder_.reset();
        dispatcher().dispatchTouchEnded(kTouchId, at);
    }
}

void SdlInput::key(const SDL_KeyboardEvent& key) {
    // Repeats of a held key are dropped, so holding F11 does not keep switching the window back
    // and forth.
    if (key.repeat) return;
    auto code = keyCodeFromSdl(key.keysym.sym);
    // F11 stays in the host: neither its press nor its release reaches the dispatcher.
    if (code == engine::EventKeyboard::KeyCode::KEY_F11) {
        if (key.type == SDL_KEYDOWN) view_.toggleFullscreen();
    } else if (code != engine::EventKeyboard::KeyCode::KEY_NONE) {
        if (key.type == SDL_KEYDOWN) {
            dispatcher().dispatchKeyPressed(code);
        } else {
            dispatcher().dispatchKeyReleased(code);
        }
    }
}

// The release of a press held while the window went away never comes (or comes to another
// window): without the cancel the touch would stay held and swallow the next press.
void SdlInput::window(const SDL_WindowEvent& window) {
    bool leaving =
        window.event == SDL_WINDOWEVENT_FOCUS_LOST || window.event == SDL_WINDOWEVENT_MINIMIZED;
    if (!leaving || !holder_) return;
    holder_.reset();
    // A window event carries no position, so the cancel goes out at the last known one.
    dispatcher().dispatchTouchCancelled(kTouchId, lastAt_);
}

engine::Vec2 SdlInput::windowPointToWorld(float x, float y) const {
    // Mouse positions are in window points; the view works in renderer pixels (HiDPI).
    int ww = 0, wh = 0;
    SDL_GetWindowSize(view_.window(), &ww, &wh);
    engine::Size frame = view_.frameSize();
    // Without a usable window size there is nothing to scale by, and this return also avoids
    // dividing by zero.
    if (ww <= 0 || wh <= 0) return view_.pixelToWorld(static_cast<int>(x), static_cast<int>(y));
    // With a window 800 points wide and a frame of 1600 pixels, x = 100 becomes 100 * 1600 / 800 =
    // 200.
    return view_.pixelToWorld(static_cast<int>(x * frame.width / static_cast<float>(ww)),
                              static_cast<int>(y * frame.height / static_cast<float>(wh)));
}

engine::Vec2 SdlInput::fingerToWorld(const SDL_TouchFingerEvent& finger) const {
    // Finger positions are fractions of the window.
    engine::Size frame = view_.frameSize();
    // On a frame 1600 pixels wide, 0.25 becomes pixel 400; the window's size in points is not
    // needed.
    return view_.pixelToWorld(static_cast<int>(finger.x * frame.width),
                              static_cast<int>(finger.y * frame.height));
}
