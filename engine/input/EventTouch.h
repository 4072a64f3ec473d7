/*
 * A touch event that adds the touch's phase, set once at construction, to the common event base.
 */
#pragma once

#include "engine/input/Event.h"
#include "engine/input/TouchPhase.h"

namespace engine {

class EventTouch : public Event {
public:
    explicit EventTouch(TouchPhase phase) : Event(Type::Touch), phase_(phase) {}
    TouchPhase phase() const { return phase_; }

private:
    TouchPhase phase_;
};

}  // namespace engine
