/*
 * Interval action that changes a node's opacity.
 */
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t to_ = 255;
    // Replaced by the node's own opacity in startWithTarget(), before the first step.
    uint8_t start_ = 255;
};

}  // namespace engine
