/*
 * Turns a node evenly by an angle added to its rotation at the start.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Counted from start_ and not from the last step, so rounding does not build up.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
