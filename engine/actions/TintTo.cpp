/*
 * Fades a node's colour in a straight line to a fixed one. startWithTarget stores the starting
 * colour, which update needs for its blend.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

uint8_t mix(uint8_t from, uint8_t to, float t) {
    // From 200 to 100, t = 0.25 gives 175. With t from 0 to 1 the result stays between the two
    // ends, so there is no clamp.
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

}  // namespace

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createAutoreleased<TintTo>(duration, r, g, b);
}

bool TintTo::init(float duration, uint8_t r, uint8_t g, uint8_t b) {
    to_ = {r, g, b};
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(
            {mix(start_.r, to_.r, t), mix(start_.g, to_.g, t), mix(start_.b, to_.b, t)});
}

}  // namespace engine
