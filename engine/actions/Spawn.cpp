/*
 * Runs child actions side by side on one target. init takes the longest duration as the total,
 * startWithTarget starts the children together, and update converts the shared time to each
 * child's own progress until its flag in finished_ is set.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createFromList(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createFromList(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared again here, so that a restarted spawn runs its children once more.
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::update(float t) {
    double time = t * static_cast<double>(duration_);
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        double length = action->getDuration();
        // With children of 1 s and 0.5 s, t = 0.5 ends the short one and puts the long one at 0.5.
        // A zero-length child ends here, before the division below.
        if (t >= 1 || time >= length - kEpsilon) {
            finished_[i] = true;
            action->update(1);
            action->stop();
        } else {
            action->update(static_cast<float>(time / length));
        }
    }
}

}  // namespace engine
