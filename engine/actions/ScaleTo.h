/*
 * Declares an interval action that takes a node's scale to given ends; the one-scale create uses
 * the same value for both axes.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

}  // namespace engine
