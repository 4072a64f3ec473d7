/*
 * Steps an inner interval action directly and restarts it when it is done, without an end of its
 * own.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Create.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!inner_->isDone()) return;
    // With a duration of 1 s and 1.02 s elapsed, the new run begins 0.02 s in. It can be slightly
    // negative, since isDone() allows kEpsilon; then no extra step follows.
    double overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (overshoot > 0) inner_->step(static_cast<float>(overshoot));
}

}  // namespace engine
