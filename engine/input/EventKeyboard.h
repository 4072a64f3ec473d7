#pragma once

#include <string>

#include "engine/input/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    // Escape on the desktop and the Android back key are the same key: KEY_BACK.
    enum class KeyCode {
        KEY_NONE,
        KEY_BACK,
        KEY_SPACE,
        KEY_ENTER,
        KEY_F11,
        KEY_A,
        KEY_B,
        KEY_C,
        KEY_D,
        KEY_E,
        KEY_F,
        KEY_G,
        KEY_H,
        KEY_I,
        KEY_J,
        KEY_K,
        KEY_L,
        KEY_M,
        KEY_N,
        KEY_O,
        KEY_P,
        KEY_Q,
        KEY_R,
        KEY_S,
        KEY_T,
        KEY_U,
        KEY_V,
        KEY_W,
        KEY_X,
        KEY_Y,
        KEY_Z,
    };

    EventKeyboard(KeyCode code, bool pressed)
        : Event(Type::Keyboard), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

    // Names used by tools: "back", "space", "enter", "f11", "a".."z". KEY_NONE when unknown.
    static KeyCode keyCodeFromName(const std::string& name);
    static std::string nameOf(KeyCode code);

private:
    KeyCode code_;
    bool pressed_;
};

}  // namespace engine
