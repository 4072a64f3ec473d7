#include "game/kit/SceneScript.h"

#include "engine/armature/Armature.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"

void SceneScript::stop(engine::Node* root) {
    root->stopAllActions();
    root->unscheduleAllCallbacks();
    // A figure's animation and a burst's sparks run in their update, which goes with their
    // timers; neither calls back into the script.
    if (dynamic_cast<engine::Armature*>(root) || dynamic_cast<engine::ParticleSystem*>(root))
        root->scheduleUpdate();
    for (engine::Node* child : root->getChildren()) stop(child);
}
