#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Slow start and slow end for the wrapped action; same duration.
class EaseSineInOut : public ActionInterval {
public:
    static EaseSineInOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
