/*
 * Declares an interval action that takes a node's colour to a given one, from the colour it has
 * when the action starts.
 */
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, uint8_t r, uint8_t g, uint8_t b);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B start_;
};

}  // namespace engine
