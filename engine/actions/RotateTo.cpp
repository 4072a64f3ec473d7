/*
 * Turns a node to an angle along the shorter arc, worked out once at the start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    to_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The short way round: the difference brought into [-180, 180).
    diff_ = std::fmod(to_ - start_, 360.0f);
    // From 10 to 350 the difference 340 becomes -20; exactly 180 becomes -180.
    if (diff_ >= 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    // The last value may differ from to_ by full turns: 350 to 10 ends at 370.
    if (target_) target_->setRotation(start_ + diff_ * t);
}

}  // namespace engine
