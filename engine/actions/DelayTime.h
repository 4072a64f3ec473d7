#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; the pause between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

}  // namespace engine
