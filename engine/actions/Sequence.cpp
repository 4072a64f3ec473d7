/*
 * Plays child actions in order on one target. init lays the children end to end in time,
 * startWithTarget rewinds to the first, and update finishes those whose end has come before it
 * moves the current one on.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createFromList(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createFromList(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double start = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.emplace_back(action);
        // Durations 0.5, 0 and 7 give starts 0, 0.5 and 0.5, and a total of 7.5.
        starts_.push_back(start);
        start += action->getDuration();
    }
    return initWithDuration(static_cast<float>(start));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    double time = t * static_cast<double>(duration_);
    // Finish every action whose end the time has reached, then move the current one on.
    while (next_ < actions_.size()) {
        FiniteTimeAction* action = actions_[next_].get();
        if (!currentStarted_) {
            // Started when its turn comes, so it reads the state the previous child left on the
            // target.
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        double start = starts_[next_];
        double length = action->getDuration();
        // At t = 1 the remaining children finish, whatever the rounding of the summed times.
        if (t >= 1 || time >= start + length - kEpsilon) {
            action->update(1);
            action->stop();
            ++next_;
            currentStarted_ = false;
            continue;
        }
        // A child may begin up to kEpsilon early, so a slightly negative time is raised to 0.
        action->update(static_cast<float>(std::max(0.0, (time - start) / length)));
        break;
    }
}

}  // namespace engine
