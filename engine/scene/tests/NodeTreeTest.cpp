/*
 * Checks how the node tree owns, orders, finds and draws its children, and that it stands being
 * changed while it is walked. New nodes are autoreleased, so one that nobody retains or adds lives
 * until the pool is drained, which frames() does; several tests depend on that timing. Recorders
 * sharing one list show what was drawn and in which order, while watched nodes count their own
 * destruction.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/tests/DirectorFixture.h"

namespace engine::testing {
namespace {

using NodeTreeTest = DirectorTest;

// Appends its name to a shared list when drawn.
class DrawRecorder : public Node {
public:
    // The list is held by plain pointer, so it must outlive any drawing of the node. The node
    // itself needs a parent or a retain before the next drain.
    static DrawRecorder* make(std::vector<std::string>* out, const std::string& name) {
        auto* node = new DrawRecorder();
        node->out_ = out;
        node->setName(name);
        node->autorelease();
        return node;
    }
    void draw(Renderer&, const AffineTransform&, uint8_t, Color3B) override {
        out_->push_back(getName());
    }

private:
    std::vector<std::string>* out_ = nullptr;
};

// Keeps the order getChildren() gives, since that order is what the sorting tests compare.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (Node* child : parent->getChildren()) out.push_back(child->getName());
    return out;
}

TEST_F(NodeTreeTest, AnUnretainedNodeDiesAtTheFramesDrainAndAChildLivesWithItsParent) {
    startScene();
    int loose = 0, child = 0;
    Node* parent = Node::create();
    // This reference outlasts the pool's, which the frame drops. The release() at the end is
    // therefore the last one, and it takes the child down at once, without waiting for another
    // drain.
    parent->retain();
    watched<Node>(&loose);
    parent->addChild(watched<Node>(&child));
    EXPECT_EQ(loose, 0);
    frames(1);
    EXPECT_EQ(loose, 1);
    EXPECT_EQ(child, 0);
    parent->release();
    EXPECT_EQ(child, 1);
}

TEST_F(NodeTreeTest, ChildrenAreSortedByZAndEqualZKeepInsertionOrder) {
    struct Case {
        std::vector<std::pair<std::string, int>> adds;
        std::vector<std::string> expected;
    };
    // In the second case b and d share z 1 and a and c share z 2, so each pair keeps its order of
    // adding: b, d, a, c.
    const std::vector<Case> cases = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
        {{{"a", 2}, {"b", 1}, {"c", 2}, {"d", 1}}, {"b", "d", "a", "c"}},
        {{{"a", 0}, {"b", -1}, {"c", 5}, {"d", -1}}, {"b", "d", "a", "c"}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        for (const auto& [name, z] : c.adds) parent->addChild(Node::create(), z, name);
        EXPECT_EQ(names(parent), c.expected);
    }
}

TEST_F(NodeTreeTest, ReorderMovesAChildBehindItsNewSiblingsOfTheSameZ) {
    Node* parent = Node::create();
    for (const char* name : {"a", "b", "c"}) parent->addChild(Node::create(), 0, name);
    // The z is the same as before, yet the call still counts as a fresh arrival and puts "a"
    // behind "b" and "c".
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "c", "a"}));
    parent->reorderChild(parent->getChildByName("c"), -3);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(parent->getChildByName("c")->getLocalZOrder(), -3);
}

TEST_F(NodeTreeTest, LookupByTagAndNameAndRemoval) {
    Node* parent = Node::create();
    // The type of the third argument picks the overload: a number is a tag, a string a name. A
    // node added by name keeps the tag -1.
    parent->addChild(Node::create(), 0, 7);
    parent->addChild(Node::create(), 0, "named");
    EXPECT_EQ(parent->getChildByTag(7)->getTag(), 7);
    EXPECT_EQ(parent->getChildByName("named")->getTag(), -1);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    Node* named = parent->getChildByName("named");
    EXPECT_EQ(named->getParent(), parent);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    named->removeFromParent();
    // The node can still be read after leaving its parent because no frame has run, so the pool
    // holds a reference.
    EXPECT_EQ(named->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, AChildWithAParentIsNotAddedTwiceAndNoNodeBecomesItsOwnDescendant) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    // This add is accepted and makes the chain a, child, b. Adding a to b would then close a loop,
    // and adding b to itself would be the shortest loop; both are refused and leave the tree as it
    // was.
    child->addChild(b);
    b->addChild(a);
    b->addChild(b);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, VisitDrawsNegativeZFirstThenTheNodeThenTheRestAndSkipsInvisible) {
    std::vector<std::string> drawn;
    auto* root = DrawRecorder::make(&drawn, "root");
    root->addChild(DrawRecorder::make(&drawn, "front"), 1);
    root->addChild(DrawRecorder::make(&drawn, "back"), -1);
    auto* hidden = DrawRecorder::make(&drawn, "hidden");
    // This node is visible itself and is left out only because its parent is hidden: visiting
    // stops at the invisible node and does not go below it.
    hidden->addChild(DrawRecorder::make(&drawn, "underHidden"));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    root->visit(*director()->getRenderer(), AffineTransform::identity(), 255, Color3B::WHITE);
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "root", "front"}));
}

TEST_F(NodeTreeTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = startScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    // The scene is already running, so adding the parent makes its whole subtree enter at once,
    // without a frame in between.
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    parent->retain();
    // Passing false leaves out the cleanup but not the exit: the child below stops running too.
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
    parent->release();
}

// Removes a sibling (and itself) while the tree is being drawn and updated.
class Remover : public Node {
public:
    Node* victim = nullptr;
    void draw(Renderer&, const AffineTransform&, uint8_t, Color3B) override {
        if (victim) victim->removeFromParent();
        // The pointer holds no reference and the victim dies with this frame, so a later draw must
        // not use it again.
        victim = nullptr;
    }
    void update(float) override { removeFromParent(); }
};

TEST_F(NodeTreeTest, RemovingNodesDuringDrawAndUpdateIsSafe) {
    Scene* scene = startScene();
    int victimDied = 0, removerDied = 0;
    auto* remover = watched<Remover>(&removerDied);
    auto* victim = watched<Node>(&victimDied);
    remover->victim = victim;
    // The lower z has the remover drawn first, so the victim is taken out while the walk has yet
    // to reach it.
    scene->addChild(remover, 0);
    scene->addChild(victim, 1);
    frames(1, true);
    EXPECT_EQ(victimDied, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // Updates are scheduled only now; earlier, the remover would have taken itself out in the
    // first frame's update, before drawing.
    remover->scheduleUpdate();
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(removerDied, 1);
}

// Takes a group and a later sibling out of the scene when drawn.
class GroupRemover : public Node {
public:
    std::vector<Node*> victims;
    void draw(Renderer&, const AffineTransform&, uint8_t, Color3B) override {
        for (Node* victim : victims) victim->removeFromParent();
        // The remover stays in the scene and is drawn again in the second frame, when its victims
        // are gone.
        victims.clear();
    }
};

TEST_F(NodeTreeTest, NodesTakenOutWhileDrawnAreNotDrawnAndDieWhenTheFrameIsDrawn) {
    Scene* scene = startScene();
    std::vector<std::string> drawn;
    int groupDied = 0, leafDied = 0;
    auto* remover = createAutoreleased<GroupRemover>();
    auto* group = watched<Node>(&groupDied);
    group->addChild(DrawRecorder::make(&drawn, "in the group"));
    auto* leaf = watched<Node>(&leafDied);
    Node* later = DrawRecorder::make(&drawn, "later");
    scene->addChild(remover, 0);
    scene->addChild(group, 1);
    scene->addChild(leaf, 2);
    scene->addChild(later, 3);
    scene->addChild(DrawRecorder::make(&drawn, "kept"), 4);
    remover->victims = {group, leaf, later};
    // Drops the references from creation, leaving the scene as the sole owner of its children.
    // Removing them during the draw would then free nodes still ahead in the walk, unless the
    // drawing itself keeps them alive until it is done.
    AutoreleasePool::instance().drain();
    frames(1, true);
    EXPECT_EQ(drawn, std::vector<std::string>{"kept"});
    EXPECT_EQ(groupDied, 1);
    EXPECT_EQ(leafDied, 1);
    // The empty name is the remover, which was never given one.
    EXPECT_EQ(names(scene), (std::vector<std::string>{"", "kept"}));
    drawn.clear();
    frames(1, true);
    EXPECT_EQ(drawn, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace engine::testing
