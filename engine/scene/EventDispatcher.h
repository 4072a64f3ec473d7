#pragma once

#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

class Node;

// Delivers touches and keys to listeners. Order of asking: fixed priorities below zero
// (ascending), then scene-graph listeners front to back (the node drawn last first, computed
// from the running scene's tree at each dispatch), then fixed priorities above zero.
// Scene-graph listeners are asked only while their node is running. Listeners may be added
// or removed from inside a handler; the current dispatch never calls a removed one.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained until removed or until its node is destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is the scene graph's; a fixed listener must use another value.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // Off during scene transitions: nothing is delivered and touches ending meanwhile are
    // forgotten.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Host side: world coordinates.
    void dispatchTouchBegan(int id, Vec2 world);
    void dispatchTouchMoved(int id, Vec2 world);
    void dispatchTouchEnded(int id, Vec2 world);
    void dispatchTouchCancelled(int id, Vec2 world);
    void dispatchKeyPressed(EventKeyboard::KeyCode code);
    void dispatchKeyReleased(EventKeyboard::KeyCode code);

    size_t listenerCount() const { return listeners_.size(); }
    // The nodes whose touch listeners would be asked now: what something laid over the
    // screen should leave uncovered.
    std::vector<Node*> touchNodes() const;
    bool hasActiveTouch(int id) const { return touches_.count(id) != 0; }

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> claimedBy;
    };

    void add(EventListener* listener);
    void unregister(EventListener* listener);
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type) const;
    bool isAskable(const EventListener* listener) const;
    void finishTouch(int id, Vec2 world, TouchPhase code);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed);

    bool enabled_ = true;
    unsigned nextOrder_ = 0;
    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, ActiveTouch> touches_;
};

}  // namespace engine
