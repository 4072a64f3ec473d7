/*
 * Wraps the target scene in the transition that the turn asks for and gives the result to the
 * director. The running scene stays when there is no target or when wrap returns null.
 */
#include "game/kit/SceneChange.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/transitions/TransitionFadeBL.h"
#include "engine/transitions/TransitionPageTurn.h"
#include "engine/transitions/TransitionTurnOffTiles.h"

namespace {

// Both page turns use the same transition; its last argument, true for backward, sets the
// direction. Turn::None hands back the target itself, so the change is immediate.
engine::Scene* wrap(engine::Scene* target, Turn turn) {
    switch (turn) {
        case Turn::PageForward:
            return engine::TransitionPageTurn::create(SceneChange::kSeconds, target, false);
        case Turn::PageBackward:
            return engine::TransitionPageTurn::create(SceneChange::kSeconds, target, true);
        case Turn::TileFade:
            return engine::TransitionFadeBL::create(SceneChange::kSeconds, target);
        case Turn::TilesOff:
            return engine::TransitionTurnOffTiles::create(SceneChange::kSeconds, target);
        case Turn::None:
            return target;
    }
    // Reached only by a value outside the listed turns; `to` then replaces nothing.
    return nullptr;
}

}  // namespace

void SceneChange::to(engine::Scene* target, Turn turn) {
    if (!target) {
        engine::log("SceneChange: no scene to change to");
        return;
    }
    if (engine::Scene* wrapped = wrap(target, turn))
        engine::Director::getInstance()->replaceScene(wrapped);
}
