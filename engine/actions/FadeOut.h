#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// To fully transparent, from the node's opacity at the start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

}  // namespace engine
