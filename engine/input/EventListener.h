#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the touch and keyboard listeners. The dispatcher retains a listener while it is
// registered; a listener removed (or whose node died) is never called again, even by a
// dispatch already under way.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Set by the dispatcher.
    bool isRegistered() const { return registered_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned order_ = 0;  // registration order: ties between equal priorities keep it
};

}  // namespace engine
