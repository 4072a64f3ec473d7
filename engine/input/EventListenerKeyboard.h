/*
 * A key listener whose reactions are two replaceable function objects, one for presses and one for
 * releases, each given the key code and the event.
 */
#pragma once

#include <functional>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    using Handler = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();

    Handler onKeyPressed;
    Handler onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
