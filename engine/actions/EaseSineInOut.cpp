/*
 * Bends the progress of a wrapped action along half a cosine wave. Start, update and stop are
 * passed on, but the inner action's own step() is not used.
 */
#include "engine/actions/EaseSineInOut.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseSineInOut>(action);
}

bool EaseSineInOut::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void EaseSineInOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseSineInOut::update(float t) {
    // 0.25 becomes about 0.146 and 0.5 stays 0.5; the end is passed as exactly 1.
    inner_->update(t >= 1 ? 1.0f : static_cast<float>(-0.5 * (std::cos(M_PI * t) - 1)));
}

void EaseSineInOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
