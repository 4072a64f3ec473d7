#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Action.h"

namespace engine {

// Restarts its action each time it ends, carrying the overshoot so the rhythm does not drift.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
