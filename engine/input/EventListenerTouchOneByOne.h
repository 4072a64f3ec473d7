#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class Touch;
class Event;

// One touch at a time: the began handler claims the touch by returning true and then gets
// its moved, ended or cancelled calls. With swallowing on, a claimed touch is hidden from
// every listener asked after this one.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganHandler = std::function<bool(Touch*, Event*)>;
    using Handler = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();

    BeganHandler onTouchBegan;
    Handler onTouchMoved;
    Handler onTouchEnded;
    Handler onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    bool swallow_ = false;
};

}  // namespace engine
