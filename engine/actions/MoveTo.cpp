/*
 * Moves a node from its position at the start to a fixed point. Each step sets the position
 * outright, so other moves made meanwhile are overwritten.
 */
#include "engine/actions/MoveTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 to) { return createAutoreleased<MoveTo>(duration, to); }

bool MoveTo::init(float duration, Vec2 to) {
    to_ = to;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // The end uses to_ itself, free of rounding.
    if (target_) target_->setPosition(t >= 1 ? to_ : start_ + (to_ - start_) * t);
}

}  // namespace engine
