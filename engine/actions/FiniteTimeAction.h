#pragma once

#include "engine/scene/Action.h"

namespace engine {

// An action with a known length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

protected:
    float duration_ = 0;
};

}  // namespace engine
