#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The ActionManager steps each running action once
// a frame until it is done. An action runs on one node at a time.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Time comparisons allow this much, so that whole-frame durations end on their frame.
    static constexpr double kEpsilon = 1e-4;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds of game time.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;
    // Called once when the action has finished.
    virtual void stop() { target_ = nullptr; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

}  // namespace engine
