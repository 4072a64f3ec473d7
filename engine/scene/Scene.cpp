/*
 * Sizes a new scene from the director's visible area and names a scene by its first child, looking
 * through a transition to its incoming scene.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

std::string sceneName(const Scene* scene) {
    if (auto* transition = dynamic_cast<const TransitionScene*>(scene))
        scene = transition->inScene();
    // A null argument also lands here, since dynamic_cast of null yields null.
    if (!scene) return "";
    const auto& children = scene->getChildren();
    return children.empty() ? scene->typeName() : children.front()->typeName();
}

}  // namespace engine
