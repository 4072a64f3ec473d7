#pragma once

#include "engine/render/View.h"
#include "engine/scene/Director.h"

namespace testsupport {

// The director's view as a headless screen of `width` x `height` showing the game's
// 960 x 540 design at fixed height, as the game configures it.
inline void useHeadlessScreen(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getView()) director->setView(engine::View::createHeadless(width, height));
    director->getView()->setFrameSize(width, height);
    director->getView()->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::FixedHeight);
}

}  // namespace testsupport
