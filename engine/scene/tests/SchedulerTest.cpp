/*
 * Checks in which frames timers fire, by running the director a counted number of frames and
 * comparing the recorded frame numbers with exact lists. `frame` counts from 0 and goes up by one
 * per frame of 1/60 s, so a time in seconds times 60 gives the expected number. A FrameLog
 * callback reads that counter when it fires, and its `frames` list shows both when and how often
 * that was. Nodes schedule through their own calls, while some tests also use the director's
 * Scheduler directly for pausing and for the running target.
 */
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/tests/DirectorFixture.h"

namespace engine::testing {
namespace {

using SchedulerTest = DirectorTest;

// A layer that, like the game's scenes, schedules its script in init.
class ScriptLayer : public Layer {
public:
    FrameLog log;
    // Takes the clock by reference because the callback needs the counter as it stands when the
    // timer fires, not its value at scheduling.
    void startScript(const int& clock, float seconds) {
        scheduleOnce(log.callback(clock), seconds, "script");
    }
};

TEST_F(SchedulerTest, AOneShotOf7Point5SecondsFiresOnFrame450CountingTheEnteringFrame) {
    auto* layer = createAutoreleased<ScriptLayer>();
    // The timer is set before the layer belongs to a scene, so its time starts with that scene's
    // first frame. 7.5 s x 60 = 450, with frame 1 already counted.
    layer->startScript(frame, 7.5f);
    Scene* scene = Scene::create();
    scene->addChild(layer);
    director()->runWithScene(scene);
    frames(449);
    EXPECT_TRUE(layer->log.frames.empty());
    // Runs one frame past 450, so a second firing would show up in the list as well.
    frames(2);
    EXPECT_EQ(layer->log.frames, std::vector<int>{450});
    EXPECT_FALSE(layer->isScheduled("script"));
}

TEST_F(SchedulerTest, TimersOfANodeWaitUntilItEnters) {
    Scene* scene = startScene();
    Node* node = Node::create();
    // Without a parent nothing else would hold the autoreleased node through the next 120 frames.
    // The release at the end balances this.
    node->retain();
    FrameLog log;
    node->scheduleOnce(log.callback(frame), 1.0f, "later");
    frames(120);
    EXPECT_TRUE(log.frames.empty());
    EXPECT_TRUE(director()->getScheduler()->isTargetPaused(node));
    scene->addChild(node);
    // The 120 frames spent outside the scene do not count towards the delay: 120 + 60 = 180.
    frames(60);
    EXPECT_EQ(log.frames, std::vector<int>{180});
    node->release();
}

TEST_F(SchedulerTest, IntervalRepeatAndDelayDecideTheFrames) {
    struct Case {
        const char* what;
        float interval;
        // Counts the firings after the first: 2 gives three in all, 0 gives one.
        unsigned repeat;
        // Seconds before the first firing. With 0 the first comes after one interval, so 0.5 s
        // gives frame 30, and an interval of 0 gives frame 1.
        float delay;
        int runFor;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"every frame", 0, UINT_MAX, 0, 4, {1, 2, 3, 4}},
        {"every half second", 0.5f, UINT_MAX, 0, 100, {30, 60, 90}},
        {"delay then two repeats", 0.5f, 2, 1, 300, {60, 90, 120}},
        {"once after a delay", 0, 0, 0.25f, 100, {15}},
        {"once at once", 0, 0, 0, 100, {1}},
    };
    Scene* scene = startScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so the counter starts again for each and the lists need no
        // offset.
        frame = 0;
        Node* node = Node::create();
        scene->addChild(node);
        FrameLog log;
        node->schedule(log.callback(frame), c.interval, c.repeat, c.delay, "t");
        frames(c.runFor);
        EXPECT_EQ(log.frames, c.expected);
        // Takes the node out of the running scene before this turn's log, which its callback
        // writes to, goes out of scope.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, UnscheduleAllCallbacksCancelsThatNodesTimersOnly) {
    Scene* scene = startScene();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* childOfA = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->addChild(childOfA);
    FrameLog la, lb, lc;
    a->scheduleOnce(la.callback(frame), 0.5f, "x");
    a->schedule(la.callback(frame), 0.1f, "y");
    b->scheduleOnce(lb.callback(frame), 0.5f, "x");
    // Same key and delay as a's timer, on a child of a: cancelling goes neither by key across
    // nodes nor down the tree.
    childOfA->scheduleOnce(lc.callback(frame), 0.5f, "x");
    a->unscheduleAllCallbacks();
    frames(30);
    EXPECT_TRUE(la.frames.empty());
    EXPECT_EQ(lb.frames, std::vector<int>{30});
    EXPECT_EQ(lc.frames, std::vector<int>{30});
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyReplacesThatTimer) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    FrameLog first, second;
    node->scheduleOnce(first.callback(frame), 0.5f, "k");
    frames(10);
    // Due in frame 10 + 30 = 40. The replaced timer would have fired in frame 30, well inside the
    // 60 frames that follow.
    node->scheduleOnce(second.callback(frame), 0.5f, "k");
    frames(60);
    EXPECT_TRUE(first.frames.empty());
    EXPECT_EQ(second.frames, std::vector<int>{40});
}

TEST_F(SchedulerTest, CallbacksMayScheduleUnscheduleAndRemoveDuringTheUpdate) {
    Scene* scene = startScene();
    Node* a = Node::create();
    Node* b = Node::create();
    // Counts the destruction of c, the node made by `watched` below.
    int bDied = 0;
    auto* c = watched<Node>(&bDied);
    // A braced list in a range-for needs one element type, so c is cast to Node*.
    for (Node* n : {a, b, static_cast<Node*>(c)}) scene->addChild(n);
    FrameLog chained, bLog;
    a->scheduleOnce(
        [&](float) {
            // A timer scheduled from a callback counts from the next frame: exactly 0.5 s later.
            a->scheduleOnce(chained.callback(frame), 0.5f, "chained");
            b->unschedule("b");
            c->removeFromParent();
        },
        0.25f, "first");
    b->schedule(bLog.callback(frame), 0, "b");
    // Due at 0.25 s x 60 = frame 15, the same frame as a's callback, so c is removed in the very
    // frame in which it would fire.
    c->schedule([&](float) { ADD_FAILURE() << "c fired after its removal"; }, 0.25f, 0, 0.25f, "c");
    frames(100);
    EXPECT_EQ(chained.frames, std::vector<int>{45});
    // a's callback runs before b's in frame 15 (scheduled first), so b ran in frames 1-14.
    EXPECT_EQ(bLog.frames.size(), 14u);
    EXPECT_EQ(bDied, 1);
}

TEST_F(SchedulerTest, ANodeRemovingItselfInsideItsOwnTimerIsSafe) {
    Scene* scene = startScene();
    int died = 0;
    auto* node = watched<Node>(&died);
    scene->addChild(node);
    frames(1);  // only the scene holds it now
    // The scene's reference is dropped while the node's own callback is still running. The node
    // must still be destroyed exactly once by the end of the two frames.
    node->scheduleOnce([node](float) { node->removeFromParent(); }, 0, "bye");
    frames(2);
    EXPECT_EQ(died, 1);
}

TEST_F(SchedulerTest, UpdateRunsEveryFrameWithTheFrameTime) {
    class Ticker : public Node {
    public:
        std::vector<float> dts;
        void update(float dt) override { dts.push_back(dt); }
    };
    Scene* scene = startScene();
    auto* ticker = createAutoreleased<Ticker>();
    // Holds the ticker through the three frames it spends without a parent, and keeps `dts`
    // readable to the end.
    RefPtr<Ticker> keep(ticker);
    ticker->scheduleUpdate();
    frames(3);
    EXPECT_TRUE(ticker->dts.empty());  // not running yet
    scene->addChild(ticker);
    frames(3);
    ASSERT_EQ(ticker->dts.size(), 3u);
    EXPECT_FLOAT_EQ(ticker->dts[0], 1.0f / 60);
    ticker->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(ticker->dts.size(), 3u);
}

TEST_F(SchedulerTest, AnyTargetCanBePausedAndResumed) {
    Scheduler& scheduler = *director()->getScheduler();
    int target = 0;
    FrameLog log;
    // The target is just an address used as an identity, here that of a plain int. The `true`
    // starts the timer paused, so frames 1-3 pass without a call.
    scheduler.schedule(log.callback(frame), &target, 0, Scheduler::kRepeatForever, 0, true, "k");
    frames(3);
    EXPECT_TRUE(log.frames.empty());
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    scheduler.resumeTarget(&target);
    frames(2);
    scheduler.pauseTarget(&target);
    frames(2);
    EXPECT_EQ(log.frames, (std::vector<int>{4, 5}));
    scheduler.unscheduleAllForTarget(&target);
    EXPECT_FALSE(scheduler.isScheduled("k", &target));
    // The target was paused when its timers went; with none left it no longer counts as paused.
    EXPECT_FALSE(scheduler.isTargetPaused(&target));
}

TEST_F(SchedulerTest, AStoppedDirectorRunsNoTimersAndResumesWhereItStopped) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    FrameLog log;
    node->scheduleOnce(log.callback(frame), 1.0f, "t");
    frames(30);
    director()->stopAnimation();
    // The test's counter runs on while the director stands still, but the timer's time does not.
    // 30 frames before the stop and 30 after it make up the 1 s, at counter value 30 + 100 + 30 =
    // 160.
    frames(100);
    EXPECT_TRUE(log.frames.empty());
    director()->startAnimation();
    frames(30);
    EXPECT_EQ(log.frames, std::vector<int>{160});
}

// A reader of the trace asks, while a step runs, whose step it is.
TEST_F(SchedulerTest, TheRunningTargetIsTheNodeWhoseTimerRunsAndNullBetween) {
    Scene* scene = startScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    const Scheduler& scheduler = *director()->getScheduler();
    std::vector<const void*> seen;
    a->scheduleOnce([&](float) { seen.push_back(scheduler.runningTarget()); }, 0.1f, "a");
    b->scheduleOnce([&](float) { seen.push_back(scheduler.runningTarget()); }, 0.1f, "b");
    // 0.1 s is 6 frames, so both timers fire in the same frame, a first because it was scheduled
    // first.
    frames(10);
    EXPECT_EQ(seen, (std::vector<const void*>{a, b}));
    EXPECT_EQ(scheduler.runningTarget(), nullptr);
}

}  // namespace
}  // namespace engine::testing
