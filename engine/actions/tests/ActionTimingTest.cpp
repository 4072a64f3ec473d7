/*
 * Checks when actions step and finish by running them on a node and counting frames. The tests
 * take 60 frames as one second, so an action of 0.5 s should end 30 frames after its start. Values
 * are read part of the way and at the end, and call-backs record the frame they ran on.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/tests/DirectorFixture.h"

namespace engine::testing {
namespace {

// Puts one node in a started scene, since the actions of a node outside a running scene don't
// advance.
class ActionTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = startScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, IntervalActionsAreLinearInTimeAndLandExactly) {
    // Each action lasts 1 s (60 frames); the value is read after 15, 30 and 60 frames.
    struct Case {
        const char* what;
        // Sets the starting value, since the cases run one after another on the same node.
        std::function<void(Node*)> prepare;
        // Makes the action just before it runs: one made up front would be autoreleased with
        // nothing holding it, and could be gone when its case comes.
        std::function<Action*()> make;
        std::function<float(Node*)> read;
        float quarter, half, end;
    };
    auto x = [](Node* n) { return n->getPositionX(); };
    const std::vector<Case> cases = {
        {"MoveTo", [](Node* n) { n->setPosition(0, 0); },
         [] {
             return MoveTo::create(1, {60, 30});
         },
         x, 15, 30, 60},
        {"MoveBy", [](Node* n) { n->setPosition(10, 0); },
         [] {
             // From x = 10, a quarter of -40 gives 0, half gives -10 and the whole -30.
             return MoveBy::create(1, {-40, 0});
         },
         x, 0, -10, -30},
        {"ScaleTo", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 3); },
         [](Node* n) { return n->getScaleY(); }, 1.5f, 2, 3},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 0.5f, 3); },
         [](Node* n) { return n->getScaleX(); }, 1.75f, 1.5f, 1},
        {"RotateBy", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(1, 360); },
         [](Node* n) { return n->getRotation(); }, 100, 190, 370},
        // The short way round: from 350 to 10 is +20, not -340.
        {"RotateTo", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(1, 10); },
         [](Node* n) { return n->getRotation(); }, 355, 360, 370},
        {"FadeTo", [](Node* n) { n->setOpacity(255); }, [] { return FadeTo::create(1, 55); },
         [](Node* n) { return float(n->getOpacity()); }, 205, 155, 55},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
         [](Node* n) { return float(n->getOpacity()); }, 64, 128, 255},
        {"FadeOut", [](Node* n) { n->setOpacity(255); }, [] { return FadeOut::create(1); },
         [](Node* n) { return float(n->getOpacity()); }, 191, 128, 0},
        {"TintTo",
         [](Node* n) {
             n->setColor({0, 0, 0});
         },
         [] { return TintTo::create(1, 200, 0, 0); },
         [](Node* n) { return float(n->getColor().r); }, 50, 100, 200},
        {"TintBy",
         [](Node* n) {
             n->setColor({100, 100, 100});
         },
         [] { return TintBy::create(1, -100, 0, 200); },
         [](Node* n) { return float(n->getColor().r); }, 75, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(node);
        Action* action = node->runAction(c.make());
        frames(15);
        // Half a unit of slack, as opacity and colour are whole numbers: a quarter of FadeIn is
        // 63.75, read as 64.
        EXPECT_NEAR(c.read(node), c.quarter, 0.51f);
        frames(15);
        EXPECT_NEAR(c.read(node), c.half, 0.51f);
        // On frame 59 the action must still be running; frame 60 must both land on the end value
        // and drop the action.
        frames(29);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        frames(1);
        EXPECT_FLOAT_EQ(c.read(node), c.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        (void)action;
    }
}

TEST_F(ActionTest, TintByClampsToTheColourRange) {
    node->setColor({250, 5, 128});
    // Unclamped, red would end at 350 and green at -95.
    node->runAction(TintBy::create(0.5f, 100, -100, 0));
    frames(30);
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 128}));
}

TEST_F(ActionTest, CallBacksInASequenceRunOnTheFrameTheirTimeIsReached) {
    std::vector<std::pair<std::string, int>> calls;
    // Reads the frame counter when the call-back runs, not when it is created.
    auto mark = [&](const char* name) {
        return CallFunc::create([&calls, name, this] { calls.push_back({name, frame}); });
    };
    // The first mark needs no time but still needs a step, so it runs on frame 1. The move ends at
    // 0.5 s, frame 30, and the delay at 7.5 s, frame 450, which the last two marks share.
    node->runAction(Sequence::create(mark("start"), MoveBy::create(0.5f, {30, 0}), mark("moved"),
                                     DelayTime::create(7), mark("waited"), mark("same frame"),
                                     nullptr));
    frames(600);
    using Calls = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(calls, (Calls{{"start", 1}, {"moved", 30}, {"waited", 450}, {"same frame", 450}}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionTest, ADelayOf7Point5SecondsEndsOnFrame450) {
    int firedAt = 0;
    // The braced create takes no closing nullptr.
    node->runAction(
        Sequence::create({DelayTime::create(7.5f), CallFunc::create([&] { firedAt = frame; })}));
    frames(500);
    EXPECT_EQ(firedAt, 450);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    int doneAt = 0;
    // After 30 frames the fade is done and the move half way. The call-back must wait for the
    // longer move, so it runs on frame 60, not 30.
    node->runAction(Sequence::create(
        Spawn::create(MoveTo::create(1, {60, 0}), FadeTo::create(0.5f, 0), nullptr),
        CallFunc::create([&] { doneAt = frame; }), nullptr));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    frames(40);
    EXPECT_EQ(doneAt, 60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmAndRepeatStopsAfterItsCount) {
    std::vector<int> forever, counted;
    // 600 frames hold 20 rounds of 30. The frame numbers are compared exactly, so time lost or
    // gained between rounds would show.
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([&] { forever.push_back(frame); }), nullptr)));
    // Three rounds of 15 frames; the frames after the 45th must not add a fourth.
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.25f),
                         CallFunc::create([&] { counted.push_back(frame); }), nullptr),
        3));
    frames(600);
    ASSERT_EQ(forever.size(), 20u);
    for (size_t i = 0; i < forever.size(); ++i) EXPECT_EQ(forever[i], int(30 * (i + 1)));
    EXPECT_EQ(counted, (std::vector<int>{15, 30, 45}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverOfAMoveByKeepsMoving) {
    node->setPosition(0, 0);
    // 90 frames are three rounds, and a round must go on from where the last one ended: 3 * 10 =
    // 30.
    node->runAction(RepeatForever::create(MoveBy::create(0.5f, {10, 0})));
    frames(90);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, ConcurrentMovesByAddUp) {
    node->setPosition(0, 0);
    // The two x moves overlap for 30 frames, so both must add their steps to the current position:
    // 60 + 30 = 90. A move that wrote its start plus its share would wipe out the other's steps.
    node->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(MoveBy::create(1, {0, 60}));
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
}

TEST_F(ActionTest, VisibilityActions) {
    // Hide acts on the first step, Show on frame 30 and the toggle on frame 60.
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.5f), Show::create(),
                                     DelayTime::create(0.5f), ToggleVisibility::create(), nullptr));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    frames(29);
    EXPECT_TRUE(node->isVisible());
    frames(30);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, RemoveSelfInASequenceRemovesTheNodeOnItsFrameAndItDiesAtTheDrain) {
    int died = 0;
    auto* doomed = watched<Node>(&died);
    scene->addChild(doomed);
    int after = 0;
    // RemoveSelf takes the node away while the node's own sequence is stepping, and the call-back
    // behind it must still run.
    doomed->runAction(Sequence::create(DelayTime::create(1), RemoveSelf::create(),
                                       CallFunc::create([&] { ++after; }), nullptr));
    frames(59);
    EXPECT_EQ(doomed->getParent(), scene);
    frames(1);
    // Checked through the counter, because the node is gone and its pointer must not be used from
    // here on.
    EXPECT_EQ(died, 1);
    EXPECT_EQ(after, 1);  // the rest of the frame's sequence still ran safely
    // The child left is the fixture's node.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTest, ActionsOfANodeThatIsNotRunningWaitUntilItEnters) {
    Node* offStage = Node::create();
    // Keeps the node alive while it has no parent.
    RefPtr<Node> keep(offStage);
    offStage->runAction(MoveTo::create(1, {60, 0}));
    frames(30);
    EXPECT_EQ(offStage->getPositionX(), 0);
    scene->addChild(offStage);
    // The 30 frames spent outside the scene must not count, so the move is half done here, not
    // finished.
    frames(30);
    EXPECT_NEAR(offStage->getPositionX(), 30, 1e-3);
    offStage->retain();
    offStage->removeFromParentAndCleanup(false);  // leaves, keeps its action, waits again
    frames(30);
    EXPECT_NEAR(offStage->getPositionX(), 30, 1e-3);
    scene->addChild(offStage);
    offStage->release();
    frames(30);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 60);
}

TEST_F(ActionTest, AnActionStartedDuringTheFrameBeginsWithTheNextOne) {
    // Started from a timer and from a call-back: both take their first step one frame later,
    // so they end exactly their duration after the frame that started them.
    Node* other = Node::create();
    scene->addChild(other);
    int fromTimer = 0, fromCallBack = 0;
    node->scheduleOnce(
        [&](float) {
            // Started on frame 15, it ends on 15 + 30 = 45. A first step within the starting frame
            // would make it 44.
            node->runAction(Sequence::create(
                DelayTime::create(0.5f), CallFunc::create([&] { fromTimer = frame; }), nullptr));
        },
        0.25f, "start");
    other->runAction(Sequence::create(
        DelayTime::create(0.25f), CallFunc::create([&] {
            other->runAction(Sequence::create(
                DelayTime::create(0.5f), CallFunc::create([&] { fromCallBack = frame; }), nullptr));
        }),
        nullptr));
    frames(100);
    EXPECT_EQ(fromTimer, 45);
    EXPECT_EQ(fromCallBack, 45);
}

TEST_F(ActionTest, StopByTagStopAndStopAll) {
    Action* tagged = node->runAction(MoveBy::create(1, {60, 0}));
    tagged->setTag(5);
    Action* other = node->runAction(RotateBy::create(1, 60));
    node->runAction(FadeOut::create(1));
    EXPECT_EQ(node->getActionByTag(5), tagged);
    // Stopped before a frame has run, so neither the move nor the turn may leave a trace on the
    // node.
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    node->stopAction(other);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getRotation(), 0);
    // The fade is half way, 127.5 rounded to 128, and must stay there for the next 30 frames.
    node->stopAllActions();
    frames(30);
    EXPECT_EQ(node->getOpacity(), 128);
}

TEST_F(ActionTest, AStoppedDirectorRunsNoActions) {
    node->runAction(MoveTo::create(1, {60, 0}));
    frames(30);
    // Frames with the director stopped must not count as action time: x stays at 30, and the move
    // completes 30 frames after the restart.
    director()->stopAnimation();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    director()->startAnimation();
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionTest, EaseSineInOutStartsAndEndsSlowly) {
    node->runAction(EaseSineInOut::create(MoveTo::create(1, {100, 0})));
    // A tenth of the time would give 10 on a straight line; the sine curve gives about 2.4, under
    // the limit of 5.
    frames(6);
    EXPECT_LT(node->getPositionX(), 10 * 0.5f);
    frames(24);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01);
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionTest, CleanupOnRemovalStopsActionsForGood) {
    Node* child = Node::create();
    RefPtr<Node> keep(child);
    scene->addChild(child);
    child->runAction(MoveTo::create(1, {60, 0}));
    // The plain removal also cleans up, unlike removeFromParentAndCleanup(false), which leaves an
    // action waiting. Adding the child again must not revive the move.
    child->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    scene->addChild(child);
    frames(60);
    EXPECT_EQ(child->getPositionX(), 0);
}

TEST_F(ActionTest, TheSteppingTargetIsTheNodeWhoseSequenceCallsBack) {
    const ActionManager& actions = *director()->getActionManager();
    std::vector<const Node*> seen;
    // Asked inside the call-back, since the manager gives null once the stepping is over, as the
    // last check shows.
    auto record = [&] { seen.push_back(actions.steppingTarget()); };
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(record)));
    // 0.1 s is 6 frames, so the call-back has run by then, and must have run just once.
    frames(10);
    EXPECT_EQ(seen, std::vector<const Node*>{node});
    EXPECT_EQ(actions.steppingTarget(), nullptr);
}

}  // namespace
}  // namespace engine::testing
