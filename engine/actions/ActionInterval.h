#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Linear timing: after each step the progress is min(1, elapsed / duration); a zero duration
// finishes on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

private:
    double elapsed_ = 0;
};

}  // namespace engine
