/*
 * Scales a node by one factor per axis, relative to its scale at the start.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return createAutoreleased<ScaleBy>(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // The multiplier runs evenly from 1 to the factor: a start of 2 with factor 3 gives 4 half way
    // and 6 at the end.
    target_->setScaleX(startX_ * (1 + (factorX_ - 1) * t));
    target_->setScaleY(startY_ * (1 + (factorY_ - 1) * t));
}

}  // namespace engine
