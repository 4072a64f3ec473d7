#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves in a straight line from where the node is at the start to `to`, landing exactly.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 to);
    bool init(float duration, Vec2 to);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 to_;
    Vec2 start_;
};

}  // namespace engine
