/*
 * Sends touches straight into the director's dispatcher and checks which listeners hear them, and
 * in what order. Most tests register listeners that append "<name>:<phase>" to the fixture's
 * `calls_`, dispatch the phases of a touch by id, and compare the whole list, so a missing, extra
 * or misplaced call fails alike. Listeners have to be registered before the began phase, because
 * that is where a touch is claimed and later phases go to claimers only. The fixture resets the
 * director around each test, so no listener carries over to the next.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"

namespace engine::testing {
namespace {

class TouchDispatchTest : public InputFixture {
protected:
    // Records every call as "<name>:<phase>"; began claims when `claims`.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallow) {
        // The creator's reference belongs to the autorelease pool, so the listener has to be
        // registered, which makes the dispatcher retain it, before the pool next drains.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim are captured by value because the handlers run long after
        // recorder() has returned.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            calls_.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls_.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls_.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) {
            calls_.push_back(name + ":cancelled");
        };
        return l;
    }
    // The label is the node's name at the time of this call, so a node must be named before it is
    // passed here; a later rename does not show in `calls_`.
    void listenOn(Node* node, bool claims = false, bool swallow = false) {
        dispatcher().addEventListenerWithSceneGraphPriority(
            recorder(node->getName(), claims, swallow), node);
    }
    // One whole press with id 0. The recorders do not look at the position, so each of them that
    // is asked answers the same wherever the tap lands.
    void tap(Vec2 at = {10, 10}) {
        dispatcher().dispatchTouchBegan(0, at);
        dispatcher().dispatchTouchMoved(0, at + Vec2{1, 1});
        dispatcher().dispatchTouchEnded(0, at + Vec2{1, 1});
    }
};

// Nobody claims the touch, so all seven listeners are asked and the full order shows. It is the
// draw order reversed: behind, scene, backChildBehind, back, backChildFront, middle, front. A
// child with negative z is drawn before its parent and so is asked after it, which puts "behind"
// even after the scene.
TEST_F(TouchDispatchTest, AsksFrontToBackInDrawOrder) {
    // Draw order: behind(z -1), scene, back(z 0, with its own child in front of it and
    // one behind it), front(z 2), middle(z 1) drawn between them despite being added last.
    Node* back = addNode(scene_.get(), "back", 0);
    addNode(back, "backChildBehind", -1);
    addNode(back, "backChildFront", 0);
    addNode(scene_.get(), "front", 2);
    addNode(scene_.get(), "behind", -1);
    addNode(scene_.get(), "middle", 1);
    // Has to come before the loop, as listenOn() reads the name.
    scene_->setName("scene");
    // Registered in an order unrelated to drawing.
    for (const char* name :
         {"backChildBehind", "middle", "scene", "front", "behind", "back", "backChildFront"}) {
        Node* node = std::string(name) == "scene" ? scene_.get() : nullptr;
        // Each name is looked for among the scene's children first and then under `back`, where
        // the two nested nodes are.
        if (!node) node = scene_->getChildByName(name);
        if (!node) node = back->getChildByName(name);
        listenOn(node);
    }

    dispatcher().dispatchTouchBegan(0, {10, 10});

    EXPECT_EQ(calls_, (std::vector<std::string>{
                          "front:began", "middle:began", "backChildFront:began", "back:began",
                          "backChildBehind:began", "scene:began", "behind:began"}));
}

// When the listeners are registered b is in front, with z 1 against 0. Raising a to 5 must turn
// the order round without registering anything again.
TEST_F(TouchDispatchTest, OrderFollowsZChangesMadeAfterRegistering) {
    Node* a = addNode(scene_.get(), "a", 0);
    Node* b = addNode(scene_.get(), "b", 1);
    listenOn(a);
    listenOn(b);
    scene_->reorderChild(a, 5);

    dispatcher().dispatchTouchBegan(0, {10, 10});

    EXPECT_EQ(calls_, (std::vector<std::string>{"a:began", "b:began"}));
}

// Runs a full tap against two overlapping nodes for combinations of claiming and swallowing. The
// front node is asked first, so its answer decides whether the back one hears of the touch at all.
TEST_F(TouchDispatchTest, ClaimAndSwallow) {
    struct Case {
        bool frontClaims, frontSwallows, backClaims;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Swallowed: the back never hears of the touch.
        {true, true, true, {"front:began", "front:moved", "front:ended"}},
        // Claimed without swallowing: the back is asked too and may claim as well.
        {true,
         false,
         true,
         {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        {true, false, false, {"front:began", "back:began", "front:moved", "front:ended"}},
        // Not claimed: swallowing means nothing; only claimers hear the rest.
        {false, true, true, {"front:began", "back:began", "back:moved", "back:ended"}},
        {false, true, false, {"front:began", "back:began"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frontClaims << c.frontSwallows << c.backClaims);
        // Each case builds its own pair of nodes under the same names, so listeners and calls left
        // from the case before would mix with the new ones.
        dispatcher().removeAllEventListeners();
        calls_.clear();
        Node* back = addNode(scene_.get(), "back", 0);
        Node* front = addNode(scene_.get(), "front", 1);
        listenOn(back, c.backClaims, false);
        listenOn(front, c.frontClaims, c.frontSwallows);

        tap();

        EXPECT_EQ(calls_, c.expected);
        // The touch must be forgotten once it has ended, also in the case where nobody claimed it.
        EXPECT_FALSE(dispatcher().hasActiveTouch(0));
        scene_->removeAllChildren();
    }
}

// Negative priorities are asked before the scene graph and positive ones after it, lower numbers
// first: -20, -5, the node, then 10. They are registered in a different order, so that order
// cannot explain the result.
TEST_F(TouchDispatchTest, FixedPrioritiesSurroundTheSceneGraph) {
    Node* node = addNode(scene_.get(), "node");
    listenOn(node);
    dispatcher().addEventListenerWithFixedPriority(recorder("late", false, false), 10);
    dispatcher().addEventListenerWithFixedPriority(recorder("first", false, false), -20);
    dispatcher().addEventListenerWithFixedPriority(recorder("second", false, false), -5);
    dispatcher().addEventListenerWithFixedPriority(recorder("zero", false, false), 0);  // refused

    dispatcher().dispatchTouchBegan(0, {10, 10});

    EXPECT_EQ(calls_, (std::vector<std::string>{"first:began", "second:began", "node:began",
                                                "late:began"}));
}

// The loose node has a registered listener and is kept alive by the RefPtr, but it was never added
// to the running scene, so only the other node is asked.
TEST_F(TouchDispatchTest, NodesNotRunningAreNotAsked) {
    RefPtr<Node> loose = Node::create();
    loose->setName("loose");
    listenOn(loose.get());
    Node* inScene = addNode(scene_.get(), "inScene");
    listenOn(inScene);

    dispatcher().dispatchTouchBegan(0, {10, 10});

    EXPECT_EQ(calls_, (std::vector<std::string>{"inScene:began"}));
}

TEST_F(TouchDispatchTest, ListenerRemovedByAnEarlierHandlerIsNotCalled) {
    Node* back = addNode(scene_.get(), "back", 0);
    Node* front = addNode(scene_.get(), "front", 1);
    // This listener would claim the touch, so if it were asked after its removal its calls would
    // show up in the list.
    auto* backListener = recorder("back", true, false);
    dispatcher().addEventListenerWithSceneGraphPriority(backListener, back);
    auto* frontListener = recorder("front", false, false);
    // Replaces the recorder's own began handler with one that removes the next listener in line
    // while the dispatch is still going through them.
    frontListener->onTouchBegan = [&](Touch*, Event*) {
        calls_.push_back("front:began");
        dispatcher().removeEventListener(backListener);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(frontListener, front);

    tap();

    EXPECT_EQ(calls_, (std::vector<std::string>{"front:began"}));
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

// Both nodes claim the touch without swallowing it, so both are due its later phases. Once one is
// destroyed the other must still get its moved and ended calls, and the dead node's listener must
// be gone from the count.
TEST_F(TouchDispatchTest, ClaimerDestroyedMidTouchIsDroppedSafely) {
    Node* doomed = addNode(scene_.get(), "doomed", 1);
    Node* other = addNode(scene_.get(), "other", 0);
    listenOn(doomed, true, false);
    listenOn(other, true, false);

    dispatcher().dispatchTouchBegan(0, {10, 10});
    doomed->removeFromParent();
    // Removing the node from its parent is not enough, since the pool still holds the creator's
    // reference; draining drops that one as well.
    AutoreleasePool::instance().drain();  // the node is gone now
    dispatcher().dispatchTouchMoved(0, {20, 20});
    dispatcher().dispatchTouchEnded(0, {20, 20});

    EXPECT_EQ(calls_, (std::vector<std::string>{"doomed:began", "other:began", "other:moved",
                                                "other:ended"}));
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(TouchDispatchTest, HandlerMayDestroyItsOwnNode) {
    Node* node = addNode(scene_.get(), "node");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // Takes the node out of the scene while the dispatcher is still inside this listener's call.
    l->onTouchEnded = [this, node](Touch*, Event*) {
        calls_.push_back("ended");
        node->removeFromParent();
    };
    l->onTouchCancelled = [this](Touch*, Event*) { calls_.push_back("cancelled"); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);

    tap();
    // The second tap must add nothing, as the node left the scene during the first. The list also
    // shows that the press was reported once as ended and not as cancelled on top.
    tap();

    EXPECT_EQ(calls_, (std::vector<std::string>{"ended"}));
}

TEST_F(TouchDispatchTest, DisabledDispatcherDeliversNothingAndForgetsTouchesEndingMeanwhile) {
    Node* node = addNode(scene_.get(), "node");
    listenOn(node, true, true);

    dispatcher().dispatchTouchBegan(0, {10, 10});
    dispatcher().setEnabled(false);  // a transition starts mid-press
    // Nothing is delivered while disabled, but the end must still clear the claimed touch;
    // otherwise the late end sent after enabling again would reach the node.
    dispatcher().dispatchTouchEnded(0, {10, 10});
    tap();
    dispatcher().setEnabled(true);
    dispatcher().dispatchTouchEnded(0, {10, 10});

    EXPECT_EQ(calls_, (std::vector<std::string>{"node:began"}));
    EXPECT_FALSE(dispatcher().hasActiveTouch(0));
}

// Each move overwrites `seen`, so the values come from the second one: start (10,10), previous
// (15,12), location (25,20) and delta (25 - 15, 20 - 12) = (10,8).
TEST_F(TouchDispatchTest, TouchCarriesItsPath) {
    Node* node = addNode(scene_.get(), "node");
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&seen](Touch* t, Event*) {
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);

    dispatcher().dispatchTouchBegan(3, {10, 10});
    dispatcher().dispatchTouchMoved(3, {15, 12});
    dispatcher().dispatchTouchMoved(3, {25, 20});

    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 10}, {15, 12}, {25, 20}, {10, 8}}));
}

// What a button does with the dispatcher: claim only touches that begin on it, and report a
// press that ends outside as canceled, never as ended.
class PressButton {
public:
    // The button keeps no state of its own: everything sits in the listener's handlers, which the
    // dispatcher may call after this object is gone. `log` is captured by reference and must
    // therefore outlive the listener.
    PressButton(EventDispatcher& dispatcher, Node* node, std::vector<std::string>& log) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [node](Touch* t, Event*) { return hit(node, t->getLocation()); };
        // A claimed touch gets its end wherever it is lifted, so the position is tested again here
        // to tell a press from one that slid off.
        l->onTouchEnded = [node, &log](Touch* t, Event*) {
            log.push_back(hit(node, t->getLocation()) ? "ended" : "canceled");
        };
        l->onTouchCancelled = [&log](Touch*, Event*) { log.push_back("canceled"); };
        dispatcher.addEventListenerWithSceneGraphPriority(l, node);
    }

private:
    // Tests in the node's own space, where the box is always 0..width by 0..height, so position
    // and scale need no handling here. With the button at (200,100) and scale 2, world (390,290)
    // becomes (95,95), inside 100x100, while (450,150) becomes (125,25), outside.
    static bool hit(Node* node, Vec2 world) {
        Size s = node->getContentSize();
        return Rect(0, 0, s.width, s.height).containsPoint(node->convertToNodeSpace(world));
    }
};

TEST_F(TouchDispatchTest, ButtonPressEndingOutsideIsCanceled) {
    Node* button = addNode(scene_.get(), "button", 0, {200, 100});  // covers 200..300 x 100..200
    button->setScale(2);                                            // now 200..400 x 100..300
    Node* below = addNode(scene_.get(), "below", -1);
    below->setContentSize({1000, 1000});
    // Lies behind the button and claims what it is asked about, so an entry from it in the first
    // two cases would mean the button had not swallowed the touch.
    listenOn(below, true, false);
    PressButton press(dispatcher(), button, calls_);

    struct Case {
        Vec2 down, up;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{250, 150}, {390, 290}, {"ended"}},
        {{250, 150}, {450, 150}, {"canceled"}},                                  // slid off
        {{100, 50}, {250, 150}, {"below:began", "below:moved", "below:ended"}},  // began elsewhere
    };
    for (const auto& c : cases) {
        calls_.clear();
        dispatcher().dispatchTouchBegan(0, c.down);
        dispatcher().dispatchTouchMoved(0, (c.down + c.up) / 2);
        dispatcher().dispatchTouchEnded(0, c.up);
        EXPECT_EQ(calls_, c.expected)
            << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
    }
}

// `shown` carries three listeners but is listed once: the disabled touch listener and the keyboard
// listener add nothing. The other node stays in the scene and drops out of the list just by losing
// its listener.
TEST_F(TouchDispatchTest, TouchNodesAreThoseWhoseListenersWouldBeAsked) {
    Node* shown = addNode(scene_.get(), "shown", 0);
    Node* removedLater = addNode(scene_.get(), "removedLater", 0);
    listenOn(shown);
    listenOn(removedLater);
    auto* disabled = recorder("disabled", true, false);
    dispatcher().addEventListenerWithSceneGraphPriority(disabled, shown);
    disabled->setEnabled(false);
    auto* keys = EventListenerKeyboard::create();
    dispatcher().addEventListenerWithSceneGraphPriority(keys, shown);
    EXPECT_EQ(dispatcher().touchNodes(), (std::vector<Node*>{shown, removedLater}));
    dispatcher().removeEventListenersForTarget(removedLater);
    EXPECT_EQ(dispatcher().touchNodes(), std::vector<Node*>{shown});
}

}  // namespace
}  // namespace engine::testing
