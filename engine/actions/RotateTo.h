#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float to_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

}  // namespace engine
