/*
 * Shifts a node's colour by signed amounts. startWithTarget stores the colour, and update works
 * the channels out afresh from it, so rounding and clamping don't build up from step to step.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

uint8_t shift(uint8_t from, int16_t delta, float t) {
    // Clamped before the narrowing, which would otherwise wrap: 250 + 100 * 0.5 = 300 becomes 255,
    // not 44.
    return static_cast<uint8_t>(std::clamp<long>(std::lround(from + delta * t), 0, 255));
}

}  // namespace

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return createAutoreleased<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (target_)
        target_->setColor(
            {shift(start_.r, dr_, t), shift(start_.g, dg_, t), shift(start_.b, db_, t)});
}

}  // namespace engine
