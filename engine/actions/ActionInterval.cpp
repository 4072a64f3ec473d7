/*
 * Turns elapsed time into progress from 0 to 1: a 2 s action stepped by 0.5 s calls update(0.25),
 * and a finished one gets exactly 1.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
    duration_ = std::max(0.0f, seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(isDone() ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

}  // namespace engine
