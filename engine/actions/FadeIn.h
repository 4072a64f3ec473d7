#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// To fully opaque, from the node's opacity at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

}  // namespace engine
