#include "game/kit/SceneScript.h"

#include "engine/armature/Armature.h"
#include "engine/scene/Node.h"

void SceneScript::stop(engine::Node* root) {
    root->stopAllActions();
    root->unscheduleAllCallbacks();
    // A figure's animation runs in its update, which goes with its timers.
    if (dynamic_cast<engine::Armature*>(root)) root->scheduleUpdate();
    for (engine::Node* child : root->getChildren()) stop(child);
}
