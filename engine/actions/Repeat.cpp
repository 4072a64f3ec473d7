/*
 * Plays an inner action several times by turning the overall progress into a time, and that into a
 * run and the progress within it.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    double time = t * static_cast<double>(duration_);
    double length = inner_->getDuration();
    // One long frame may end several runs: with length 1 and three runs, time 2.5 finishes two and
    // brings the third to 0.5.
    while (completed_ < times_) {
        double end = (completed_ + 1) * length;
        // Runs of zero length end here too, before the division below.
        if (t >= 1 || time >= end - kEpsilon) {
            inner_->update(1);
            inner_->stop();
            if (++completed_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(static_cast<float>(std::max(0.0, (time - completed_ * length) / length)));
        break;
    }
}

}  // namespace engine
