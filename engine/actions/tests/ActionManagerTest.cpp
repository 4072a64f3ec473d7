#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/tests/DirectorFixture.h"

namespace engine::testing {
namespace {

// Writes its number into a shared list at every step and never ends.
class Recorder : public Action {
public:
    Recorder(int id, std::vector<int>* log) : id_(id), log_(log) {}
    void step(float) override { log_->push_back(id_); }
    bool isDone() const override { return false; }

private:
    int id_;
    std::vector<int>* log_;
};

Action* recorder(int id, std::vector<int>* log) {
    auto* action = new Recorder(id, log);
    action->autorelease();
    return action;
}

// Calls its function at every step and never ends.
class EveryStep : public Action {
public:
    explicit EveryStep(std::function<void()> call) : call_(std::move(call)) {}
    void step(float) override { call_(); }
    bool isDone() const override { return false; }

private:
    std::function<void()> call_;
};

class ActionManagerTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = startScene();
    }
    Node* onStage() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    Scene* scene = nullptr;
};

TEST_F(ActionManagerTest, StopsOfMostActionsKeepTheRestInTheirStartingOrder) {
    // Enough stops that the stopped entries are swept out and the places renumbered.
    constexpr int kNodes = 300;
    std::vector<int> log;
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(onStage());
        nodes.back()->runAction(recorder(i, &log))->setTag(i);
    }
    std::vector<int> kept;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = nodes[i];
        if (i % 3 == 0)
            kept.push_back(i);
        else if (i % 3 == 1)
            node->stopActionByTag(i);
        else if (i % 2 == 0)
            node->stopAction(node->getActionByTag(i));
        else
            node->stopAllActions();
    }
    frames(1);
    EXPECT_EQ(log, kept);
    for (int i = 0; i < kNodes; ++i) {
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), i % 3 == 0 ? 1u : 0u) << i;
        EXPECT_EQ(nodes[i]->getActionByTag(i) != nullptr, i % 3 == 0) << i;
    }
    // A node that lost its action and gets a new one steps after those that kept theirs.
    nodes[1]->runAction(recorder(1000, &log));
    log.clear();
    frames(1);
    kept.push_back(1000);
    EXPECT_EQ(log, kept);
}

TEST_F(ActionManagerTest, AnActionWhoseEndFreesNodesWithActionsLeavesTheRestRunning) {
    // Each of the holder's actions keeps an off-stage node alive; stopping them frees those
    // nodes, which stop their own actions while the holder's are still being let go.
    constexpr int kHeld = 100;
    int died = 0;
    Node* holder = onStage();
    for (int i = 0; i < kHeld; ++i) {
        Node* held = watched<Node>(&died);
        held->runAction(MoveBy::create(1, {10, 0}));
        RefPtr<Node> keep(held);
        holder->runAction(
            Sequence::create(DelayTime::create(10), CallFunc::create([keep] { (void)keep; })));
    }
    Node* bystander = onStage();
    bystander->runAction(MoveTo::create(1, {60, 0}));
    AutoreleasePool::instance().drain();
    ASSERT_EQ(died, 0);
    holder->stopAllActions();
    EXPECT_EQ(died, kHeld);
    EXPECT_EQ(holder->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(bystander->getNumberOfRunningActions(), 1u);
    frames(60);
    EXPECT_FLOAT_EQ(bystander->getPositionX(), 60);
    EXPECT_EQ(bystander->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsThatEndInAPassLeaveTheirTargetsCountsRight) {
    Node* node = onStage();
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    Action* longer = node->runAction(MoveBy::create(1, {0, 30}));
    longer->setTag(7);
    frames(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), longer);
    frames(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_FLOAT_EQ(node->getPositionY(), 30);
}

TEST_F(ActionManagerTest, APausedTargetWaitsFromThePauseOnAndThroughASweep) {
    ActionManager* actions = director()->getActionManager();
    std::vector<int> log;
    Node* pauser = onStage();
    Node* held = onStage();
    // Started first, so in the pass it pauses `held` before held's action would step.
    auto* pausing = new EveryStep([&] {
        log.push_back(1);
        actions->pauseTarget(held);
    });
    pausing->autorelease();
    pauser->runAction(pausing);
    held->runAction(recorder(2, &log));
    frames(1);
    EXPECT_EQ(log, std::vector<int>{1});

    // Enough stopped entries that they are swept out: held's moves to another place.
    pauser->stopAllActions();
    for (int i = 0; i < 200; ++i) onStage()->runAction(recorder(3, &log));
    for (int i = 0; i < 200; ++i) scene->getChildren()[2 + i]->stopAllActions();
    log.clear();
    frames(1);
    EXPECT_EQ(log, std::vector<int>{});
    EXPECT_TRUE(actions->isTargetPaused(held));

    actions->resumeTarget(held);
    frames(1);
    EXPECT_EQ(log, std::vector<int>{2});
}

}  // namespace
}  // namespace engine::testing
