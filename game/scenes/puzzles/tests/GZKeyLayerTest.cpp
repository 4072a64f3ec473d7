// The key gate through scripted drags on the virtual clock: the heap and the talk before
// play with the gate closed, the spread onto the tray, each key into the lock that shows its
// sign, the conversation after and the walk to the key outro.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "game/kit/LayoutTags.h"
#include "testsupport/StoryTest.h"

namespace {

using engine::Vec2;

constexpr int kKeys = 3;
// The phases add up to 20.0 s from the scene's start: the answer begins near 16.7, the spread runs
// from 19.7 to 20.0, and then the keys take touches. A change to one phase in the layer must be
// made here too, since each test counts from this sum.
constexpr double kPlay = 5.0 + 11.7 + 3.0 + 0.3;  // walk in, talk, answer, spread

// Finds the keys, locks and markers by tag in whatever layer is running, so nothing is held over
// from one scene to the next. Keys have tags 10 to 12 and locks 20 to 22.
class GZKeyLayerTest : public gametest::StoryTest {
protected:
    engine::Node* key(int k) { return findTag(10 + k, runningLayer()); }
    engine::Node* lock(int t) { return findTag(20 + t, runningLayer()); }
    engine::Node* marker(int tag) { return findTag(tag, runningLayer()); }
    // The lock that shows key k's sign, as the child sees it.
    int lockOf(int k) {
        // Goes by the lock's picture, so it finds only closed locks: an opened one shows an l
        // picture instead of its k picture. For an opened lock the answer is -1, so a test that
        // needs the lock after the drop must store its index first.
        for (int t = 0; t < kKeys; ++t)
            if (lock(t)->textureName() == "picLMF/key/k" + std::to_string(k + 1) + ".png") return t;
        return -1;
    }
    void dragTo(int k, int t) { press(centreOf(key(k)), centreOf(lock(t))); }
    void unlockAll() {
        for (int k = 0; k < kKeys; ++k) {
            dragTo(k, lockOf(k));
            // A key lands 0.8 s after the drop, so each round ends 0.1 s past the landing. The
            // tests below take that 0.1 off again to get the moment the last key landed.
            advance(0.9);
        }
    }
};

TEST_F(GZKeyLayerTest, KeysLieHeapedSmallAndAskewWithTheGateClosedUntilTheHand) {
    startNamed("GZKeyLayer");
    Vec2 heap = marker(51)->getPosition();
    EXPECT_FALSE(marker(50)->isVisible());
    for (int k = 0; k < kKeys; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(key(k)->getPosition(), heap);
        // Three sizes are possible, and the small tolerance is for float rounding.
        float scale = key(k)->getScale();
        EXPECT_TRUE(std::abs(scale - 0.2f) < 1e-4 || std::abs(scale - 0.3f) < 1e-4 ||
                    std::abs(scale - 0.4f) < 1e-4);
        EXPECT_GE(key(k)->getRotation(), 0);
        EXPECT_LT(key(k)->getRotation(), 90);
    }
    std::set<int> locks;
    for (int k = 0; k < kKeys; ++k) locks.insert(lockOf(k));
    // Equal sets prove that each lock shows exactly one key's sign: a missing sign would put -1 in
    // the set, and two keys on one lock would leave it short.
    EXPECT_EQ(locks, (std::set<int>{0, 1, 2}));
    for (int t = 0; t < kKeys; ++t) EXPECT_FALSE(findTag(0, lock(t))->isVisible());

    // 19.95 s and 20.05 s bracket the opening of the gate: the same touch on key 0 is refused
    // before it and taken after it.
    runTo(kPlay - 0.05);
    EXPECT_FALSE(claims(centreOf(key(0))));
    runTo(kPlay + 0.05);
    EXPECT_TRUE(claims(centreOf(key(0))));
    // Only the keys take a touch: not a lock, not the giraffe.
    EXPECT_FALSE(claims(centreOf(lock(0))));
    EXPECT_FALSE(claims(centreOf(figure("giraffea"))));
}

TEST_F(GZKeyLayerTest, TheTalkBeforePlayThenTheSpreadOntoTheTray) {
    startNamed("GZKeyLayer");
    // This is 19.75 s, just after the answer ends and while the keys are still spreading.
    runTo(kPlay - 0.3 + 0.05);
    EXPECT_NEAR(lineAt("snd/gz/key/kask.wav"), 5.1, 2.0 / 60);
    EXPECT_NEAR(lineAt("snd/gz/key/graffi_qst.wav"), 7.7, 2.0 / 60);
    EXPECT_NEAR(lineAt("snd/gz/key/keyanser.wav"), 16.8, 2.0 / 60);
    EXPECT_TRUE(marker(50)->isVisible());
    runTo(kPlay + 0.05);
    engine::Node* hero = figure("T-Rex");
    for (int k = 0; k < kKeys; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(key(k)->getRotation(), 0);
        // The tolerance is wider here because the pulse has already begun to change the scale.
        EXPECT_NEAR(key(k)->getScale(), 0.8f, 0.01f);
        EXPECT_EQ(key(k)->getNumberOfRunningActions(), 1u) << "pulsing";
    }
    runTo(kPlay + 0.25);
    EXPECT_EQ(hero->getOpacity(), 0) << "the T-Rex steps aside while the child plays";
}

// The hand goes from key a to lock a, the lock with the key's number, whichever key opens it.
TEST_F(GZKeyLayerTest, TheHandShowsAKeyIntoTheLockThatTakesItOverManyClocks) {
    for (int s = 0; s < 6; ++s) {
        SCOPED_TRACE(s);
        // Every round starts at another virtual time, 41 s apart, so the rule is tried under
        // several clocks and not just one.
        engine::Clock::instance().useVirtual(1767268800 + 41 * s);
        startNamed("GZKeyLayer");
        runTo(kPlay + 0.02);
        engine::Node* board = findTag(layouttag::kBackdrop, runningLayer());
        engine::Node* hand = nullptr;
        // The hand has no tag to look up, so it is picked out by its picture among the backdrop's
        // direct children.
        for (engine::Node* child : board->getChildren())
            if (child->textureName() == "picLMF/hand.ruvex") hand = child;
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->getLocalZOrder(), 111);
        int a = -1;
        // Only 0.02 s into play the hand is still close to its starting key, so the key within 40
        // of it is the one being shown.
        for (int k = 0; k < kKeys; ++k)
            if ((hand->getPosition() - key(k)->getPosition()).length() < 40) a = k;
        ASSERT_GE(a, 0);
        runTo(kPlay + 0.8);
        // The lock is looked up by sign and not by number: if key 0's sign is on lock 2, the hand
        // has to end within 10 of lock 2.
        EXPECT_LT((hand->getPosition() - lock(lockOf(a))->getPosition()).length(), 10)
            << "the lock that shows the key's sign";
        // Clears the director before the next round sets a new clock and starts the scene again.
        engine::Director::getInstance()->reset();
    }
}

TEST_F(GZKeyLayerTest, EachKeyIntoItsLockOpensItAWrongLockSendsItHome) {
    startNamed("GZKeyLayer");
    runTo(kPlay + 0.1);
    Vec2 home = key(0)->getPosition();
    // The signs are on three different locks, so the next one round is sure to be wrong: with the
    // right lock at 2, (2 + 1) % 3 gives 0.
    dragTo(0, (lockOf(0) + 1) % kKeys);
    EXPECT_EQ(audio("fx_play", "snd/wrong.mp3").size(), 1u);
    advance(1.0);
    // Home is the place on the tray, read after the spread, and not the heap the key started from.
    EXPECT_EQ(key(0)->getPosition(), home);

    for (int k = 0; k < kKeys; ++k) {
        SCOPED_TRACE(k);
        // Stored before the drop, because the sign is gone once the lock opens.
        int t = lockOf(k);
        dragTo(k, t);
        advance(0.8);
        EXPECT_EQ(lock(t)->textureName(), "picLMF/key/l" + std::to_string(k + 1) + ".png");
        // Its seat: 100 above the lock's bottom edge.
        Vec2 seat = lock(t)->getPosition() + Vec2{0, 100 - lock(t)->getContentSize().height / 2};
        // For a lock 300 high the seat is 100 - 150, that is 50 below the lock's position.
        EXPECT_EQ(key(k)->getPosition(), seat);
        EXPECT_NEAR(key(k)->getScale(), 0.2f, 1e-4);
        // The key is still there when it lands and has faded out by 1.05 s after the drop.
        advance(0.25);
        EXPECT_EQ(key(k)->getOpacity(), 0);
    }
    EXPECT_EQ(audio("fx_play", "snd/right.mp3").size(), 3u);
    EXPECT_NE(figure("lihua"), nullptr);
    EXPECT_FALSE(marker(50)->isVisible());
    EXPECT_FALSE(claims(lock(0)->getParent()->convertToWorldSpace(lock(0)->getPosition())));
}

TEST_F(GZKeyLayerTest, AfterTheLastKeyTheConversationAndTheWalkToTheKeyOutro) {
    startNamed("GZKeyLayer");
    runTo(kPlay + 0.1);
    unlockAll();
    // The last drag was followed by 0.9 s, and the landing came 0.8 s into it. All times below
    // count from that landing.
    double landed = now() - 0.1;
    // Stops 0.1 s after the hand-over is due at 25.8, so the lines and the scene change are all on
    // record.
    runTo(landed + 25.9);
    EXPECT_NEAR(lineAt("snd/gz/key/g_wherego.wav"), landed + 0.3, 2.0 / 60);
    EXPECT_NEAR(lineAt("snd/gz/key/h_wehelp.wav"), landed + 3.6, 2.0 / 60);
    EXPECT_NEAR(lineAt("snd/gz/key/g_rabit.wav"), landed + 7.2, 2.0 / 60);
    EXPECT_NEAR(lineAt("snd/gz/key/h_thks.wav"), landed + 14.0, 2.0 / 60);
    EXPECT_NEAR(lineAt("snd/gz/key/g_bye.wav"), landed + 18.3, 2.0 / 60);
    EXPECT_EQ(handOvers(), std::vector<std::string>{"GZKeyOver/tile_fade"});
    EXPECT_NEAR(handOverAt(), landed + 25.8, 3.0 / 60);
}

TEST_F(GZKeyLayerTest, GoingHomeAsTheGroupWalksOffNeverReachesTheKeyOutro) {
    startNamed("GZKeyLayer");
    runTo(kPlay + 0.1);
    unlockAll();
    double landed = now() - 0.1;
    // The walk's end would hand over 0.2 s into the page turn home.
    runTo(landed + 25.8 - 0.2);
    // Emptied before the back key, so that what is compared below comes from the way home alone.
    host->clear();
    releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    // Runs far past the end of the walk, so a hand-over still pending would show up as a second
    // entry in the list.
    advance(3);
    EXPECT_EQ(handOvers(), std::vector<std::string>{"NoticeLayer/page_turn_backward"});
    EXPECT_EQ(adCodes(), std::vector<int>{1});
}

TEST_F(GZKeyLayerTest, AKeyInItsLockStaysThereAndCounts) {
    startNamed("GZKeyLayer");
    runTo(kPlay + 0.1);
    int t = lockOf(1);
    dragTo(1, t);
    // Long enough for both the landing at 0.8 s and the fade that follows it.
    advance(1.1);
    // Gone into its lock, it cannot be caught again.
    Vec2 seat = lock(t)->getParent()->convertToWorldSpace(key(1)->getPosition());
    // If the key could still be caught, this drag would be a drop on a wrong lock and would sound
    // wrong.
    press(seat, centreOf(lock((t + 1) % kKeys)));
    advance(1.0);
    EXPECT_TRUE(audio("fx_play", "snd/wrong.mp3").empty());
    // The keys go in as 1, 0, 2, so the count can't depend on their order.
    dragTo(0, lockOf(0));
    advance(0.9);
    dragTo(2, lockOf(2));
    advance(0.9);
    EXPECT_NE(figure("lihua"), nullptr) << "all three count as placed";
}

// A touch that begins again has lost its end: the dispatcher cancels the old one first. The
// key it held over its lock opens nothing and flies home.
TEST_F(GZKeyLayerTest, ATapOnAKeyPlaysNothing) {
    startNamed("GZKeyLayer");
    runTo(kPlay + 0.1);
    // The list must start empty, because the check below allows no effect of any name.
    clearEvents();
    tapNode(key(0));
    advance(1.0);
    EXPECT_TRUE(audio("fx_play").empty());
    EXPECT_GE(lockOf(0), 0) << "its lock stays shut";
}

TEST_F(GZKeyLayerTest, AKeyWhoseTouchIsCancelledOverItsLockFliesHome) {
    startNamed("GZKeyLayer");
    runTo(kPlay + 0.1);
    Vec2 home = key(2)->getPosition();
    int t = lockOf(2);
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    // Sent straight to the dispatcher, since press would also end the touch, and here it has to
    // stay down over the lock.
    input->dispatchTouchBegan(1, centreOf(key(2)));
    input->dispatchTouchMoved(1, centreOf(lock(t)));
    clearEvents();
    // The same touch id begins again with no end in between, which makes the dispatcher cancel the
    // first touch.
    input->dispatchTouchBegan(1, {480, 20});
    // The wrong sound comes at once, even though the key was over the lock that takes it.
    EXPECT_EQ(audio("fx_play", "snd/wrong.mp3").size(), 1u);
    advance(1.0);
    EXPECT_EQ(key(2)->getPosition(), home);
    EXPECT_EQ(lock(t)->textureName(), "picLMF/key/k3.png");
    // Ends the second touch, so that none is left down when the test finishes.
    input->dispatchTouchEnded(1, {480, 20});
}

}  // namespace
