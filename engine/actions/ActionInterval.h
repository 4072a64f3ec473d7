#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Linear timing: after each step the progress is min(1, elapsed / duration); a zero duration
// finishes on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);

    void startWithTarget(Node* target) override;
    // Final, so that the step and the repeats around it call them directly.
    void step(float dt) final;
    bool isDone() const final { return elapsed_ >= duration_ - kEpsilon; }
    double getElapsed() const { return elapsed_; }

private:
    double elapsed_ = 0;
};

}  // namespace engine
