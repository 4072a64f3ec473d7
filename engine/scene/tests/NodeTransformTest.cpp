/*
 * Checks where nodes land in their parent and in the world, and what opacity and colour they show,
 * mostly through tables of cases with results worked out by hand. The y axis points up and
 * rotation is clockwise in degrees, with scale and rotation acting about the anchor, which lies at
 * the node's position. Conversions are also run there and back, so that both directions must
 * agree.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/tests/DirectorFixture.h"

namespace engine::testing {
namespace {

using NodeTransformTest = DirectorTest;

// The tolerance leaves room for float rounding, as the sine and cosine of a quarter or half turn
// need not come out as exact whole numbers.
void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
}

void expectNear(const Rect& got, const Rect& want) {
    expectNear(got.origin, want.origin);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

TEST_F(NodeTransformTest, BoundingBoxAndLocalCornerInParentSpace) {
    // A 100 x 50 node; where its bounding box and its local (0, 0) land in the parent.
    struct Case {
        const char* what;
        Vec2 anchor, position;
        float scaleX, scaleY, rotation;
        Rect box;
        // The box alone cannot show which way a node faces: the mirrored one fills the same
        // rectangle as an unmirrored one placed at (-100, 0). Following one corner tells them
        // apart.
        Vec2 origin;
    };
    // Worked through for the quarter turn: the local corner lies at (-50, -25) from the anchor, a
    // clockwise turn takes (x, y) to (y, -x), giving (-25, 50), and adding the position (200, 100)
    // gives (175, 150). For the scaled case the size becomes 200 x 25, centred on (200, 100), so
    // the box starts at (100, 87.5).
    const Case cases[] = {
        {"plain", {0, 0}, {10, 20}, 1, 1, 0, {10, 20, 100, 50}, {10, 20}},
        {"centred", {0.5f, 0.5f}, {200, 100}, 1, 1, 0, {150, 75, 100, 50}, {150, 75}},
        {"scaled about the anchor",
         {0.5f, 0.5f},
         {200, 100},
         2,
         0.5f,
         0,
         {100, 87.5f, 200, 25},
         {100, 87.5f}},
        {"mirrored", {0, 0}, {0, 0}, -1, 1, 0, {-100, 0, 100, 50}, {0, 0}},
        // Clockwise: the local x axis points down after a quarter turn.
        {"quarter turn clockwise",
         {0.5f, 0.5f},
         {200, 100},
         1,
         1,
         90,
         {175, 50, 50, 100},
         {175, 150}},
        {"half turn", {0, 0}, {0, 0}, 1, 1, 180, {-100, -50, 100, 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize({100, 50});
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->getBoundingBox(), c.box);
        expectNear(node->getNodeToParentTransform().apply(Vec2{0, 0}), c.origin);
    }
}

TEST_F(NodeTransformTest, EachChangeOfPlaceReachesATransformAlreadyWorkedOut) {
    // Where the node's local (10, 0) lands in the parent after one change, the transform
    // having been read before it.
    struct Case {
        const char* what;
        std::function<void(Node*)> change;
        Vec2 lands;
    };
    const Case cases[] = {
        {"position", [](Node* n) { n->setPosition(5, 7); }, {15, 7}},
        {"position x", [](Node* n) { n->setPositionX(-3); }, {7, 0}},
        {"position y", [](Node* n) { n->setPositionY(4); }, {10, 4}},
        {"rotation", [](Node* n) { n->setRotation(90); }, {0, -10}},
        {"scale", [](Node* n) { n->setScale(2); }, {20, 0}},
        {"scale x", [](Node* n) { n->setScaleX(3); }, {30, 0}},
        {"scale y with the anchor up",
         [](Node* n) {
             // With the default anchor at y = 0 the tested point would not move under a y scale.
             // Anchored at the top it lies 20 below the anchor, and 40 after doubling.
             n->setAnchorPoint({0, 1});
             n->setScaleY(2);
         },
         {10, -40}},
        {"anchor",
         [](Node* n) {
             n->setAnchorPoint({0.5f, 0});
         },
         {0, 0}},
        {"size",
         [](Node* n) {
             n->setAnchorPoint({1, 0});
             // The anchor moves with the new width, to x = 30, so the point lands at 10 - 30 =
             // -20; a transform still using the old width of 20 would give -10.
             n->setContentSize({30, 20});
         },
         {-20, 0}},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize({20, 20});
        // This read has to come before the change: a setter that left the computed transform in
        // place would still give (10, 0) below, which no case expects.
        expectNear(node->getNodeToParentTransform().apply(Vec2{10, 0}), {10, 0});
        c.change(node);
        SCOPED_TRACE(c.what);
        expectNear(node->getNodeToParentTransform().apply(Vec2{10, 0}), c.lands);
        // The node has no parent, so its world space is its parent space and both give the same
        // point.
        expectNear(node->convertToWorldSpace(Vec2{10, 0}), c.lands);
    }
}

TEST_F(NodeTransformTest, WorldAndNodeSpaceConvertBothWaysThroughTheTree) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    parent->addChild(child);

    // The child's anchor sits 10 units along the parent's x axis: 20 world units down.
    expectNear(child->convertToWorldSpaceAR({0, 0}), {100, 80});
    expectNear(child->convertToNodeSpaceAR({100, 80}), {0, 0});
    // The third point lies outside the child's box, as conversions are not limited to the content
    // area.
    for (Vec2 local : {Vec2{0, 0}, Vec2{20, 10}, Vec2{-3, 7.5f}})
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(local)), local);
    expectNear(
        child->getWorldToNodeTransform().apply(child->getNodeToWorldTransform().apply({5, 5})),
        {5, 5});

    auto* touch = new Touch(1, {100, 80});
    // The touch is on the child's anchor, yet the result is (10, 5), not (0, 0): this conversion
    // measures from the local corner, unlike the AR ones.
    expectNear(child->convertTouchToNodeSpace(touch), {10, 5});
    touch->release();
}

// The default anchor decides what setPosition() places: the centre of a sprite, but the bottom
// left corner of a plain node or scene.
TEST_F(NodeTransformTest, SpritesCentreThemselvesAndNodesDoNot) {
    EXPECT_EQ(Node::create()->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(Sprite::create()->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(Scene::create()->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(Layer::create()->getContentSize(), (Size{960, 540}));
}

TEST_F(NodeTransformTest, OpacityAndColourCascadeUnlessTheParentTurnsItOff) {
    struct Case {
        bool cascade;
        uint8_t parentOpacity, childOpacity, displayed;
        Color3B parentColor, childColor, displayedColor;
    };
    // With cascading on, each shown value is the child's times the parent's over 255: 128 * 128 /
    // 255 gives 64. With it off, the child's own values show unchanged.
    const Case cases[] = {
        {true, 255, 255, 255, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
        {true, 128, 255, 128, {255, 0, 128}, {255, 255, 255}, {255, 0, 128}},
        {true, 128, 128, 64, {128, 255, 0}, {128, 128, 255}, {64, 128, 0}},
        {false, 128, 128, 128, {128, 255, 0}, {10, 20, 30}, {10, 20, 30}},
        {true, 0, 255, 0, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Node* grand = Node::create();
        Node* parent = Node::create();
        Node* child = Node::create();
        grand->addChild(parent);
        parent->addChild(child);
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setCascadeColorEnabled(c.cascade);
        // The child is already attached here, so the parent's new values have to reach down to it.
        parent->setOpacity(c.parentOpacity);
        parent->setColor(c.parentColor);
        child->setOpacity(c.childOpacity);
        child->setColor(c.childColor);
        EXPECT_EQ(child->getDisplayedOpacity(), c.displayed);
        EXPECT_EQ(child->getDisplayedColor(), c.displayedColor);
        // Only the displayed value takes in the parent; the child's own opacity reads back as set.
        EXPECT_EQ(child->getOpacity(), c.childOpacity);
    }
}

}  // namespace
}  // namespace engine::testing
