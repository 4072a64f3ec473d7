// Drag-and-merge on a small board of its own, through real touches on the virtual clock:
// the gate, right and wrong drops, a piece caught in the air, placed pieces picked up again,
// the answer draw and the one-finger rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/base/Create.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "game/kit/DragMerge.h"
#include "testsupport/GameSceneTest.h"

namespace {

using engine::Vec2;

// Three planks over three gaps, on a board that does not start at the screen's corner, so
// that board space and screen space differ.
class MergeProbe : public engine::Layer {
public:
    static constexpr Vec2 kBoardAt{100, 50};

    // The probe is created without arguments, so its configuration travels through this static,
    // and merge is constructed from it. A test that wants other values must set them before
    // build(); later changes do not go through here.
    static DragMerge::Config next;

    bool init() override {
        if (!engine::Layer::init()) return false;
        board = engine::Node::create();
        board->setPosition(kBoardAt);
        addChild(board);
        // Index k means the same in the loop and in merge, because pieces and targets are added in
        // order. On the board the pieces stand at x 100, 250 and 400, y 80, with the gaps at y
        // 350; on the screen each is shifted by {100, 50}, so piece 0 is touched at {200, 130}.
        for (int k = 0; k < 3; ++k) {
            auto* piece = engine::ImageView::create("picLMF/river/p1.png");
            piece->setPosition(100 + 150 * k, 80);
            board->addChild(piece, 3);
            merge.addPiece(piece);
            auto* target = engine::ImageView::create("picLMF/river/x1.png");
            target->setPosition(100 + 150 * k, 350);
            board->addChild(target, 1);
            merge.addTarget(target);
        }
        merge.setBoard(board);
        // The callback holds a bare this, which works because merge is a member and goes away
        // together with the layer.
        merge.setLanded([this] { ++landings; });
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // The result decides whether the dispatcher hands this finger's later events to the layer.
        // Returning false for a closed gate or an empty spot is what the hasActiveTouch checks
        // below observe.
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            return merge.touchBegan(t);
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { merge.touchMoved(t); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { merge.touchEnded(t); };
        listener->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
            merge.touchCancelled(t);
        };
        listener->setSwallowTouches(true);
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }

    engine::Node* board = nullptr;
    DragMerge merge{next};
    int landings = 0;
};

DragMerge::Config MergeProbe::next;

class DragMergeTest : public gametest::GameSceneTest {
protected:
    // The configuration is static and would carry over from one test to the next, so it is set
    // back to the defaults here. The fixed seed makes the drawn answers the same on every run.
    void SetUp() override {
        GameSceneTest::SetUp();
        MergeProbe::next = DragMerge::Config{};
        srand48(7);
    }

    // start() runs one frame and clears the events, so the tests begin with an empty record. The
    // gate opens last, once each piece has an answer to be judged against.
    void build() {
        engine::Scene* scene = engine::Scene::create();
        probe = engine::createAutoreleased<MergeProbe>();
        scene->addChild(probe);
        start(scene);
        probe->merge.drawAnswer();
        probe->merge.openGate();
    }

    DragMerge& merge() { return probe->merge; }
    // A node's position is in its parent's space, so the parent converts it. Touches need this
    // screen position, whereas comparisons with home() or a target use the board position as it
    // is.
    Vec2 world(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    Vec2 pieceAt(int k) { return world(merge().piece(k)); }
    Vec2 rightTargetOf(int k) { return world(merge().target(merge().answer(k))); }
    // The next index modulo 3 differs from the answer for each of the three targets, so this one
    // is always wrong.
    Vec2 wrongTargetOf(int k) { return world(merge().target((merge().answer(k) + 1) % 3)); }
    // A drag takes three frames, for down, move and up, so the flight that follows a drop has
    // already begun when this returns.
    void drag(Vec2 from, Vec2 to) { press(from, to); }
    // The audio ops in order, "op file".
    std::vector<std::string> audioOps() {
        std::vector<std::string> ops;
        // An event without a file still gets the separating blank, hence the trailing space in
        // "fx_stop_all ".
        for (const auto& e : events("audio"))
            ops.push_back(e.value("op", "") + " " + e.value("file", ""));
        return ops;
    }
    int sounds(const std::string& file) {
        int n = 0;
        for (const auto& e : events("audio"))
            if (e.value("op", "") == "fx_play" && e.value("file", "") == file) ++n;
        return n;
    }

    // Null until build() has run, and owned by the scene, not by the fixture.
    MergeProbe* probe = nullptr;
};

TEST_F(DragMergeTest, AnswersAreDistinctOverManySeeds) {
    for (long seed = 0; seed < 2000; ++seed) {
        // Three out of three leaves no spare target, so the last draw has just one place to go;
        // four out of seven leaves gaps.
        for (int modulus : {3, 7}) {
            srand48(seed);
            int count = modulus == 3 ? 3 : 4;
            std::vector<int> drawn = DragMerge::drawDistinct(count, modulus);
            std::set<int> distinct(drawn.begin(), drawn.end());
            ASSERT_EQ(distinct.size(), static_cast<size_t>(count)) << "seed " << seed;
            ASSERT_LT(*distinct.rbegin(), modulus);
            ASSERT_GE(*distinct.begin(), 0);
        }
    }
}

TEST_F(DragMergeTest, ClashesMoveOnToTheNextFreeTargetWrappingRound) {
    // The same seed twice gives the same first raw number, so the clash rule is visible:
    // every draw is |r| mod n, moved on past the targets already taken.
    srand48(11);
    long raw[4];
    for (long& r : raw) r = lrand48();
    srand48(11);
    // The comparison holds only while each answer uses exactly one raw number. Drawing again on a
    // clash would still give distinct answers but would shift the sequence and fail here.
    std::vector<int> drawn = DragMerge::drawDistinct(4, 7);
    std::vector<int> expected;
    // With remainders 5, 5, 6, 5 the answers would be 5, 6, 0, 1: the second moves on to 6, the
    // third wraps from 6 to 0, and the last passes 5, 6 and 0.
    for (long r : raw) {
        int m = static_cast<int>(r % 7);
        while (std::find(expected.begin(), expected.end(), m) != expected.end()) m = (m + 1) % 7;
        expected.push_back(m);
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(DragMergeTest, RightDropFliesToItsTargetWithTheGateClosedUntilItLands) {
    build();
    // Taken in board space, since it is compared with the position of the piece, which is a child
    // of the same board.
    Vec2 target = merge().target(merge().answer(0))->getPosition();
    clearEvents();
    drag(pieceAt(0), rightTargetOf(0));
    EXPECT_TRUE(merge().placed(0));
    EXPECT_FALSE(merge().gateOpen());
    // A right drop silences what plays first.
    EXPECT_EQ(audioOps(), (std::vector<std::string>{"fx_stop_all ", "fx_play snd/right.mp3"}));

    // A touch on another piece while the first flies is not claimed.
    Vec2 before = merge().piece(1)->getPosition();
    drag(pieceAt(1), rightTargetOf(1));
    EXPECT_FALSE(merge().placed(1));
    EXPECT_EQ(merge().piece(1)->getPosition(), before);

    advance(0.8);
    EXPECT_EQ(probe->landings, 1);
    EXPECT_TRUE(merge().gateOpen());
    EXPECT_EQ(merge().piece(0)->getPosition(), target);
    EXPECT_FLOAT_EQ(merge().piece(0)->getScale(), 1.0f);
}

TEST_F(DragMergeTest, OverlappingAnotherTargetIsAWrongDropAndTheGateOpensAtOnce) {
    build();
    Vec2 home = merge().home(2);
    clearEvents();
    drag(pieceAt(2), wrongTargetOf(2));
    EXPECT_FALSE(merge().placed(2));
    // The gate is already open while the piece is still on its way home, unlike after a right
    // drop, where it waits for the landing.
    EXPECT_TRUE(merge().gateOpen());
    // A wrong drop plays over whatever sounds already.
    EXPECT_EQ(audioOps(), std::vector<std::string>{"fx_play snd/wrong.mp3"});
    advance(0.95);
    EXPECT_EQ(merge().piece(2)->getPosition(), home);
    EXPECT_EQ(probe->landings, 0);
}

TEST_F(DragMergeTest, APieceFlyingHomeIsCaughtInMidFlight) {
    build();
    Vec2 away = world(merge().target(0)) + Vec2{0, 100};
    drag(pieceAt(1), away);
    advance(0.3);
    Vec2 midway = pieceAt(1);
    // Guards the test itself: had the piece already arrived, catching it would prove nothing about
    // stopping a flight.
    ASSERT_NE(midway, probe->board->convertToWorldSpace(merge().home(1)));
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    // The touches are sent by hand here because the finger must stay down while time passes, which
    // drag() cannot do.
    input->dispatchTouchBegan(1, midway);
    // Longer than the whole flight home, so a flight that was still running would have moved the
    // piece away from midway.
    advance(1.0);
    // The flight stopped where the finger caught it.
    EXPECT_EQ(pieceAt(1), midway);
    input->dispatchTouchMoved(1, rightTargetOf(1));
    input->dispatchTouchEnded(1, rightTargetOf(1));
    EXPECT_TRUE(merge().placed(1));
}

TEST_F(DragMergeTest, APlacedPieceCanBePickedUpAgainAndThenNoLongerCounts) {
    build();
    drag(pieceAt(0), rightTargetOf(0));
    advance(0.9);
    ASSERT_EQ(probe->landings, 1);

    // Away from its target: flies home with the wrong sound and no longer counts.
    drag(pieceAt(0), wrongTargetOf(0));
    EXPECT_EQ(sounds("snd/wrong.mp3"), 1);
    advance(1.0);
    EXPECT_EQ(merge().piece(0)->getPosition(), merge().home(0));
    EXPECT_FALSE(merge().placed(0));

    // Back on its target: counts again, lands again.
    drag(pieceAt(0), rightTargetOf(0));
    advance(0.9);
    EXPECT_EQ(sounds("snd/right.mp3"), 2);
    EXPECT_EQ(probe->landings, 2);
}

// Within the slack a touch is a tap: nothing judged, nothing heard, the gate open; just
// past it, a drop.
TEST_F(DragMergeTest, ATapWithinTheSlackIsNoDrop) {
    struct Case {
        Vec2 moveBy;
        bool judged;
    };
    const Case cases[] = {{{0, 0}, false}, {{6, 8}, false}, {{0, 10.5f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveBy.y);
        build();
        Vec2 home = pieceAt(2);
        clearEvents();
        drag(home, home + c.moveBy);
        EXPECT_EQ(sounds("snd/wrong.mp3"), c.judged ? 1 : 0);
        EXPECT_TRUE(merge().gateOpen());
        EXPECT_FALSE(merge().placed(2));
        if (!c.judged) {
            EXPECT_EQ(pieceAt(2), home) << "it never followed the finger";
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(DragMergeTest, OverlappingPiecesTheLowerIndexWins) {
    build();
    // Piece 2 was added later with the same z order, so the choice follows the index and not which
    // piece was added last.
    merge().piece(2)->setPosition(merge().piece(1)->getPosition());
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, pieceAt(1));
    EXPECT_EQ(merge().draggedPiece(), merge().piece(1));
    EXPECT_EQ(merge().draggedIndex(), 1);
    input->dispatchTouchEnded(1, pieceAt(1));
}

TEST_F(DragMergeTest, ClosedGateOrNoPieceUnderTheFingerIsNotClaimed) {
    build();
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    merge().closeGate();
    input->dispatchTouchBegan(1, pieceAt(0));
    EXPECT_FALSE(input->hasActiveTouch(1));
    merge().openGate();
    // Far above the row of pieces at board height 80, so the open gate alone is not enough to
    // claim the touch.
    input->dispatchTouchBegan(1, MergeProbe::kBoardAt + Vec2{20, 500});
    EXPECT_FALSE(input->hasActiveTouch(1));
    input->dispatchTouchBegan(1, pieceAt(0));
    EXPECT_TRUE(input->hasActiveTouch(1));
}

TEST_F(DragMergeTest, TheFingerCarriesThePieceByItsAnchor) {
    build();
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, pieceAt(0) + Vec2{20, 10});
    input->dispatchTouchMoved(1, Vec2{400, 300});
    // The finger went down {20, 10} away from the anchor, yet the piece is not held at that
    // offset: its anchor jumps to the finger, at {400, 300} and not {380, 290}.
    EXPECT_EQ(pieceAt(0), (Vec2{400, 300}));
    input->dispatchTouchEnded(1, Vec2{400, 300});
}

TEST_F(DragMergeTest, ASecondFingerDoesNotStealTheDraggedPiece) {
    build();
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, pieceAt(0));
    input->dispatchTouchBegan(2, pieceAt(1));
    // The second finger lies on a free piece with the gate open, so it is the drag in progress
    // that turns it away.
    EXPECT_FALSE(input->hasActiveTouch(2));
    input->dispatchTouchMoved(1, rightTargetOf(0));
    input->dispatchTouchEnded(1, rightTargetOf(0));
    EXPECT_TRUE(merge().placed(0));
    EXPECT_FALSE(merge().placed(1));
}

// Even held over its own target, a piece whose touch the system takes away is no drop: it
// flies home as a wrong one does, and the next finger may take any piece.
TEST_F(DragMergeTest, ACancelledDragFliesHomeAsAWrongDropEvenOverItsTarget) {
    build();
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, pieceAt(0));
    // Brings the piece over its own target, where an ordinary release would count as a right drop;
    // only the cancel makes the difference.
    input->dispatchTouchMoved(1, rightTargetOf(0));
    clearEvents();
    input->dispatchTouchCancelled(1, rightTargetOf(0));
    EXPECT_FALSE(merge().placed(0));
    EXPECT_EQ(merge().draggedPiece(), nullptr);
    EXPECT_TRUE(merge().gateOpen());
    EXPECT_EQ(audioOps(), std::vector<std::string>{"fx_play snd/wrong.mp3"});
    advance(0.95);
    EXPECT_EQ(merge().piece(0)->getPosition(), merge().home(0));
    EXPECT_EQ(probe->landings, 0);

    // Shows that the cancel left no drag behind that would turn the next finger away.
    drag(pieceAt(1), rightTargetOf(1));
    EXPECT_TRUE(merge().placed(1));
}

TEST_F(DragMergeTest, AFlightWithAScaleShrinksOntoItsSeat) {
    // Must come before build(), since merge takes its configuration when the probe is constructed.
    MergeProbe::next.right.scaleTo = 0.2f;
    build();
    // The seat turns a target index into the landing point in board space. Here it lies 40 below
    // the target's own position, at y 310 instead of 350, so a piece that flew to the target
    // itself would be noticed.
    merge().setSeat([this](int t) { return merge().target(t)->getPosition() + Vec2{0, -40}; });
    Vec2 seat = merge().target(merge().answer(2))->getPosition() + Vec2{0, -40};
    drag(pieceAt(2), rightTargetOf(2));
    advance(0.85);
    EXPECT_EQ(merge().piece(2)->getPosition(), seat);
    EXPECT_FLOAT_EQ(merge().piece(2)->getScale(), 0.2f);
    EXPECT_EQ(probe->landings, 1);
}

}  // namespace
