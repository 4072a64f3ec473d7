#pragma once

#include <SDL_keycode.h>

#include "engine/input/EventKeyboard.h"

// The desktop keyboard in the engine's key codes: Escape is the back key.
engine::EventKeyboard::KeyCode keyCodeFromSdl(SDL_Keycode key);
