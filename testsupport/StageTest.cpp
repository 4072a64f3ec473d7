/*
 * Adds a one-layer scene to the base setup and starts it, so tests begin with `stage` entered.
 */
#include "testsupport/StageTest.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace gametest {

void StageTest::SetUp() {
    GameSceneTest::SetUp();
    engine::Scene* scene = engine::Scene::create();
    stage = engine::Layer::create();
    scene->addChild(stage);
    start(scene);
}

}  // namespace gametest
