/*
 * Moves a node by a delta and keeps movement that other code adds meanwhile.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since our last step is kept.
    Vec2 current = target_->getPosition();
    // If the last step left x at 10 and it is now 13, the start shifts by 3, and so does the
    // position set below.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

}  // namespace engine
