#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the node from its parent and stops its actions and timers.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    void update(float t) override;
};

}  // namespace engine
