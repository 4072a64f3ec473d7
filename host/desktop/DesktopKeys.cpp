/*
 * Translates SDL key codes into engine ones; keys without a counterpart become KEY_NONE.
 */
#include "host/desktop/DesktopKeys.h"

using Key = engine::EventKeyboard::KeyCode;

Key keyCodeFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::KEY_BACK;
        case SDLK_SPACE:
            return Key::KEY_SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::KEY_ENTER;
        case SDLK_F11:
            return Key::KEY_F11;
        default:
            break;
    }
    // Relies on both enums listing letters in sequence: SDLK_c is SDLK_a + 2, giving KEY_A + 2.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::KEY_A) + (key - SDLK_a));
    return Key::KEY_NONE;
}
