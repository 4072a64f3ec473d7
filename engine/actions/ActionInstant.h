#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Happens at once: on its first step, or when a sequence's time reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

}  // namespace engine
