/*
 * Drives the director frame by frame on a headless screen to pin down when scene changes,
 * shutdown, frame hooks and game time take effect. replaceScene() and end() only leave a request
 * that the next frame carries out, so checks stand on both sides of a frames() call. Watched
 * objects count their destruction, which shows the frame in which the last reference goes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/tests/DirectorFixture.h"
#include "testsupport/TraceCapture.h"

namespace engine::testing {
namespace {

using DirectorSceneTest = DirectorTest;

// Gives the trace test a class name of its own to find: a scene with a layer is traced under that
// layer's typeName().
class HomeLayer : public Layer {
public:
    const char* typeName() const override { return "HomeLayer"; }
};

TEST_F(DirectorSceneTest, ReplaceTakesEffectAtTheStartOfTheNextFrameAndTheOldSceneDies) {
    int oldDied = 0;
    auto* old = watched<Scene>(&oldDied);
    director()->runWithScene(old);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), old);
    EXPECT_TRUE(old->isRunning());

    Scene* next = Scene::create();
    FrameLog log;
    next->scheduleOnce(log.callback(frame), 0, "first");
    director()->replaceScene(next);
    EXPECT_EQ(director()->getRunningScene(), old);
    EXPECT_FALSE(director()->isInTransition());
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), next);
    // The callback reads the fixture's counter by reference: frame 1 entered the old scene, and
    // frame 2 enters this one and already fires its zero-delay timer.
    EXPECT_EQ(log.frames, std::vector<int>{2});  // its time starts in the frame it enters
    EXPECT_EQ(oldDied, 1);
}

TEST_F(DirectorSceneTest, ASceneChangeIsTracedWithTheLayersClassAndItsGameTime) {
    testsupport::TraceCapture trace;
    double before = Clock::instance().gameTime();
    Scene* scene = Scene::create();
    scene->addChild(createAutoreleased<HomeLayer>());
    director()->runWithScene(scene);
    frames(3);
    director()->replaceScene(Scene::create());
    // No frame has run since replaceScene(), so the second event comes from the request itself, at
    // 3/60 = 0.05 s of game time.
    ASSERT_EQ(trace.events().size(), 2u);
    EXPECT_EQ(trace.events()[0]["ev"], "scene");
    EXPECT_EQ(trace.events()[0]["name"], "HomeLayer");
    EXPECT_EQ(trace.events()[0]["transition"], "none");
    EXPECT_EQ(trace.events()[1]["name"], "Scene");  // no layer: the scene's own class
    EXPECT_NEAR(trace.events()[1]["t"].get<double>() - before, 3.0 / 60, 1e-9);
}

TEST_F(DirectorSceneTest, TwoReplacementsInOneFrameKeepTheLaterAndDropTheEarlierUnseen) {
    startScene();
    int earlierDied = 0;
    auto* earlier = watched<Scene>(&earlierDied);
    Scene* later = Scene::create();
    director()->replaceScene(earlier);
    director()->replaceScene(later);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), later);
    EXPECT_EQ(earlierDied, 1);
}

TEST_F(DirectorSceneTest, EndTakesTheSceneDownAtTheEndOfTheFrame) {
    int died = 0;
    director()->runWithScene(watched<Scene>(&died));
    frames(1);
    director()->end();
    EXPECT_TRUE(director()->isEnding());
    EXPECT_EQ(died, 0);
    frames(1);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorSceneTest, VisibleSizeFollowsTheScreenAtFixedHeight) {
    EXPECT_EQ(director()->getVisibleSize(), (Size{960, 540}));
    director()->getView()->setFrameSize(1200, 900);  // 4:3
    // The height stays 540, so the width is 540 * 1200 / 900 = 720.
    EXPECT_EQ(director()->getVisibleSize(), (Size{720, 540}));
    EXPECT_EQ(Scene::create()->getContentSize(), (Size{720, 540}));
    director()->getView()->setFrameSize(960, 540);
}

TEST_F(DirectorSceneTest, FrameHooksRunEachFrameUntilRemovedAndNotWhileStopped) {
    int calls = 0;
    int id = director()->addFrameHook([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        ++calls;
    });
    frames(3);
    director()->stopAnimation();
    frames(3);
    director()->startAnimation();
    frames(1);
    director()->removeFrameHook(id);
    frames(2);
    // Three frames before the stop and one after the restart count; the stopped and the removed
    // stretches add none.
    EXPECT_EQ(calls, 4);
}

TEST_F(DirectorSceneTest, AHookMayRemoveItselfAndAddAnotherThatStartsNextFrame) {
    std::vector<std::string> calls;
    int self = 0, later = 0;
    // The hook captures `self` by reference because its id is known only once addFrameHook() has
    // returned.
    self = director()->addFrameHook([&](float) {
        calls.push_back("once");
        director()->removeFrameHook(self);
        later = director()->addFrameHook([&](float) { calls.push_back("later"); });
    });
    int steady = director()->addFrameHook([&](float) { calls.push_back("steady"); });
    frames(2);
    // Both hooks refer to locals of this test, so they go before those locals do.
    director()->removeFrameHook(steady);
    director()->removeFrameHook(later);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "steady", "steady", "later"}));
}

TEST_F(DirectorSceneTest, AStoppedDirectorStillDrainsButDoesNotAdvanceTime) {
    director()->stopAnimation();
    double before = Clock::instance().gameTime();
    int died = 0;
    // Nothing retains this node, so the pool's reference is its last and the first drain destroys
    // it.
    watched<Node>(&died);
    frames(5);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(Clock::instance().gameTime(), before);
    director()->startAnimation();
}

}  // namespace
}  // namespace engine::testing
