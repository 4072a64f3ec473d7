// The fish pond on the virtual clock: the stream (one fish every 1.1 s from the shared tick
// counter, at most five of a kind, freed at the left edge), catching and dropping by the
// finger, both pictures filled and the hand-over, and the home button that only tells the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "game/kit/SpriteFish.h"
#include "game/scenes/puzzles/GZTuoFishLayer.h"
#include "testsupport/StoryTest.h"

namespace {

using engine::Vec2;
using Pond = GZTuoFishLayer;

class GZTuoFishLayerTest : public gametest::StoryTest {
protected:
    Pond* pond() { return dynamic_cast<Pond*>(runningLayer()); }
    std::vector<SpriteFish*> swimming() {
        std::vector<SpriteFish*> out;
        for (int j = 0; j < Pond::kKinds; ++j)
            for (int k = 0; k < Pond::kCopies; ++k)
                if (pond()->fish(j, k)->getSwimming()) out.push_back(pond()->fish(j, k));
        return out;
    }
    // A fish of `kind` swimming on the screen, waiting for the stream to bring one.
    SpriteFish* waitFor(int kind) {
        // Looks ten times a second for at most 600 * 6 frames, 60 s of pond time; null after that,
        // which callers must check.
        for (int i = 0; i < 600; ++i) {
            for (SpriteFish* f : swimming()) {
                Vec2 at = centreOf(f);
                // The margins of 80 keep the finger on the 960 wide screen and leave the fish time
                // before the edge: at about 121 a second it needs several frames to drift out of
                // reach.
                if (f->getKind() == kind && f->isTouchable() && at.x > 80 && at.x < 880) return f;
            }
            frames(6);
        }
        return nullptr;
    }
    Vec2 targetCentre(int t) { return centreOf(pond()->target(t)); }
};

// A node's picture on the screen, scale included: (left, bottom) and (right, top).
std::pair<Vec2, Vec2> worldBox(engine::Node* node) {
    engine::Size size = node->getContentSize();
    return {node->convertToWorldSpace({0, 0}),
            node->convertToWorldSpace({size.width, size.height})};
}

TEST_F(GZTuoFishLayerTest, FiftyFiveFishFiveOfEachKindEachListeningForItself) {
    size_t before = engine::Director::getInstance()->getEventDispatcher()->listenerCount();
    startNamed("GZTuoFishLayer");
    size_t added = engine::Director::getInstance()->getEventDispatcher()->listenerCount() - before;
    // A lower bound, since buttons and the back key can add listeners beside the 55 fish.
    EXPECT_GE(added, 55u);
    std::map<int, int> kinds;
    for (int j = 0; j < Pond::kKinds; ++j)
        for (int k = 0; k < Pond::kCopies; ++k) {
            SpriteFish* f = pond()->fish(j, k);
            ASSERT_NE(f, nullptr);
            ++kinds[f->getKind()];
            EXPECT_EQ(f->textureName(), std::string(Pond::kKindNames[j]) + "1.png");
        }
    for (auto [kind, n] : kinds) EXPECT_EQ(n, 5) << kind;
    // Two equal answers would make the pictures ask for the same kind, and a drop could then fit
    // either.
    EXPECT_NE(pond()->answer(0), pond()->answer(1));
    // Kinds count from 0 and pictures from 1: answer 3 shows x4.png.
    EXPECT_EQ(pond()->target(0)->textureName(),
              "x" + std::to_string(pond()->answer(0) + 1) + ".png");
    EXPECT_EQ(adCodes(), std::vector<int>{1001});
}

TEST_F(GZTuoFishLayerTest, OneFishEvery1Point1SecondsFromTheRightFreedAtTheLeftEdge) {
    startNamed("GZTuoFishLayer");
    // Ticks every 0.1 s; a fish comes when the shared counter reaches 1 mod 11.
    int counter = Pond::tickCounter();
    int ticksToFirst = ((1 - counter - 1) % 11 + 11) % 11 + 1;
    runTo(0.1 * ticksToFirst - 0.05);
    EXPECT_TRUE(swimming().empty());
    runTo(0.1 * ticksToFirst + 0.02);
    ASSERT_EQ(swimming().size(), 1u);
    SpriteFish* first = swimming()[0];
    EXPECT_NEAR(first->getPositionX(), pond()->rightBound(), 20);
    EXPECT_FLOAT_EQ(first->getPositionY(), 75);
    runTo(0.1 * ticksToFirst + 1.1 * 5 + 0.02);
    EXPECT_EQ(swimming().size(), 6u);
    // Ten seconds across, freed on the next release after reaching the left bound.
    runTo(0.1 * ticksToFirst + 11.0 + 0.02);
    EXPECT_FALSE(first->getSwimming());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(swimming().size(), 10u);

    // Long after, with fish released a second and third time, the stream still flows.
    runTo(45);
    std::map<SpriteFish*, float> was;
    for (SpriteFish* f : swimming()) was[f] = f->getPositionX();
    EXPECT_GE(was.size(), 9u);
    advance(0.5);
    for (auto [f, x] : was) {
        if (!f->getSwimming()) continue;
        EXPECT_LT(f->getPositionX(), x);
        EXPECT_FLOAT_EQ(f->getPositionY(), 75);
    }
}

TEST_F(GZTuoFishLayerTest, OnEveryScreenFishComeAndGoOutOfSight) {
    for (int width : {960, 720, 1200}) {
        SCOPED_TRACE(width);
        useScreen(width);
        startNamed("GZTuoFishLayer");
        engine::Node* root = pond()->fish(0, 0)->getParent();
        // The bounds are kept in the fish's parent space, which need not start at the screen's
        // left edge on other widths, so they are compared on the screen: 720 wide must give -100
        // and 870.
        EXPECT_FLOAT_EQ(root->convertToWorldSpace({pond()->leftBound(), 0}).x, -100);
        EXPECT_FLOAT_EQ(root->convertToWorldSpace({pond()->rightBound(), 0}).x, width + 150);
        // At the design width of 960 both spaces agree, so the raw numbers can be checked too.
        if (width == 960) {
            EXPECT_FLOAT_EQ(pond()->leftBound(), -100);
            EXPECT_FLOAT_EQ(pond()->rightBound(), 960 + 150);
        }
        engine::Director::getInstance()->reset();
    }
}

// The stream's pace is fixed (one fish every 1.1 s, 10 s across), so the fish are drawn narrow
// enough to swim apart on the narrowest screen, and on every screen they fill the width.
TEST_F(GZTuoFishLayerTest, OnEveryScreenTheStreamFillsTheWidthAndNoTwoFishOverlap) {
    for (int width : {720, 960, 1200}) {
        SCOPED_TRACE(width);
        useScreen(width);
        startNamed("GZTuoFishLayer");
        runTo(12);
        for (int sample = 0; sample < 16; ++sample) {
            std::vector<std::pair<Vec2, Vec2>> boxes;
            // Out of sight a fish may wait at the left bound to be freed while the next arrives.
            for (SpriteFish* f : swimming()) {
                auto box = worldBox(f);
                if (box.second.x > 0 && box.first.x < width) boxes.push_back(box);
            }
            std::sort(boxes.begin(), boxes.end(),
                      [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
            for (size_t i = 1; i < boxes.size(); ++i)
                EXPECT_LE(boxes[i - 1].second.x, boxes[i].first.x) << "sample " << sample;
            float leftmost = width, rightmost = 0;
            for (const auto& [low, high] : boxes) {
                float middle = (low.x + high.x) / 2;
                leftmost = std::min(leftmost, middle);
                rightmost = std::max(rightmost, middle);
            }
            EXPECT_LT(leftmost, 0.2f * width) << "sample " << sample;
            EXPECT_GT(rightmost, 0.8f * width) << "sample " << sample;
            advance(0.35);
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(GZTuoFishLayerTest, NeverMoreThanFiveOfAKindAndAFullKindIsNotDrawn) {
    startNamed("GZTuoFishLayer");
    // Ten kinds out in full, in the middle of the pond: every release must be of the eleventh.
    int counter = Pond::tickCounter();
    int ticksToFirst = ((1 - counter - 1) % 11 + 11) % 11 + 1;
    for (int j = 0; j < 10; ++j)
        for (int k = 0; k < Pond::kCopies; ++k) {
            pond()->fish(j, k)->setSwimming(1);
            pond()->fish(j, k)->setDirection(0);
            pond()->fish(j, k)->setPosition(480, 75);
        }
    for (int i = 0; i < 4; ++i) {
        runTo(0.1 * ticksToFirst + 1.1 * i + 0.02);
        int released = 0;
        for (int k = 0; k < Pond::kCopies; ++k) released += pond()->fish(10, k)->getSwimming();
        EXPECT_EQ(released, i + 1);
    }
}

TEST_F(GZTuoFishLayerTest, OnlyTheFingerCountsAWrongDropFallsBackAndSwimsOn) {
    startNamed("GZTuoFishLayer");
    SpriteFish* f = waitFor(pond()->answer(0));
    ASSERT_NE(f, nullptr);
    // The finger just outside the picture: the caught fish's body overlaps it, but no.
    engine::Node* target = pond()->target(0);
    // Half the picture's width plus 8 puts the finger just past its right edge.
    Vec2 outside = targetCentre(0) + Vec2{target->getContentSize().width / 2 + 8, 0};
    press(centreOf(f), outside);
    EXPECT_EQ(audio("fx_play", "snd/sound_wrong_1.mp3").size(), 1u);
    // The fish's own line, numbered from 1, sounds once over the whole catch and drop.
    EXPECT_EQ(audio("fx_play", "snd/fish/f" + std::to_string(f->getKind() + 1) + ".mp3").size(),
              1u);
    EXPECT_FALSE(pond()->placed(0));
    // Taken right after the drop, as the fish falls straight down from here and takes up the
    // stream at the same x.
    float x = f->getPositionX();
    float width = pond()->rightBound() - pond()->leftBound();
    // The fall lasts 0.9 s; the extra frame lets it finish and the swim begin.
    advance(0.9 + 1.0 / 60);
    EXPECT_FLOAT_EQ(f->getPositionY(), 75);
    EXPECT_FLOAT_EQ(f->getScale(), 1.0f);
    // The bounds are 1210 apart, so a fish swims 121 a second and two frames allow it about 4.
    EXPECT_NEAR(f->getPositionX(), x, width / 10 * 2.0 / 60);
    EXPECT_TRUE(f->getSwimming());
    EXPECT_TRUE(f->isTouchable());
    // On at the stream's speed: the whole width in 10 s.
    x = f->getPositionX();
    advance(1.0);
    // The rest of the way is shorter than the whole, so a swim still given the full 10 s would be
    // too slow and fail here.
    EXPECT_NEAR(x - f->getPositionX(), width / 10, 2);
}

TEST_F(GZTuoFishLayerTest, AFishOnThePictureOfTheOtherKindFallsBackAndNeitherFills) {
    startNamed("GZTuoFishLayer");
    SpriteFish* f = waitFor(pond()->answer(0));
    ASSERT_NE(f, nullptr);
    press(centreOf(f), targetCentre(1));
    EXPECT_EQ(audio("fx_play", "snd/sound_wrong_1.mp3").size(), 1u);
    EXPECT_FALSE(pond()->placed(0));
    EXPECT_FALSE(pond()->placed(1));
    advance(1.0);
    EXPECT_FLOAT_EQ(f->getPositionY(), 75);
    // A filled picture is hidden, so a visible one is still asking.
    EXPECT_TRUE(pond()->target(1)->isVisible());
    EXPECT_TRUE(f->isTouchable());
}

TEST_F(GZTuoFishLayerTest, NeitherALandedFishNorOpenWaterTakesATouch) {
    startNamed("GZTuoFishLayer");
    SpriteFish* f = waitFor(pond()->answer(0));
    ASSERT_NE(f, nullptr);
    press(centreOf(f), targetCentre(0));
    // Longer than the 0.8 s flight, so the fish has landed.
    advance(0.9);
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    for (Vec2 at : {centreOf(f), Vec2{480, 400}}) {
        input->dispatchTouchBegan(9, at);
        // The dispatcher keeps a touch active only if a listener claimed it, so this shows that
        // neither the fish nor the layer did.
        EXPECT_FALSE(input->hasActiveTouch(9)) << at.x << "," << at.y;
        input->dispatchTouchEnded(9, at);
    }
    EXPECT_EQ(f->getPosition(), pond()->target(0)->getPosition());
}

TEST_F(GZTuoFishLayerTest, BothPicturesFilledFireworksAndTheFishOutro) {
    startNamed("GZTuoFishLayer");
    SpriteFish* caught[2] = {};
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        caught[t] = waitFor(pond()->answer(t));
        ASSERT_NE(caught[t], nullptr);
        press(centreOf(caught[t]), targetCentre(t));
        EXPECT_TRUE(pond()->placed(t));
        EXPECT_FALSE(caught[t]->isTouchable());
        advance(0.8);
        EXPECT_FALSE(pond()->target(t)->isVisible());
        EXPECT_EQ(caught[t]->getPosition(), pond()->target(t)->getPosition());
        // At its caught size it lies inside the picture, which the pond's bowl stands behind.
        auto [fishLow, fishHigh] = worldBox(caught[t]);
        auto [pictureLow, pictureHigh] = worldBox(pond()->target(t));
        EXPECT_GE(fishLow.x, pictureLow.x);
        EXPECT_GE(fishLow.y, pictureLow.y);
        EXPECT_LE(fishHigh.x, pictureHigh.x);
        EXPECT_LE(fishHigh.y, pictureHigh.y);
    }
    EXPECT_EQ(audio("fx_play", "comm/get_item.mp3").size(), 2u);
    EXPECT_NE(figure("lihua"), nullptr);
    double done = now();
    runTo(done + 2.9);
    EXPECT_EQ(handOvers(), std::vector<std::string>{"GZFishOver/tile_fade"});
    EXPECT_NEAR(handOverAt(), done + 2.8, 2.0 / 60);
    // Caught fish stay where they landed; the stream never takes them back.
    for (SpriteFish* f : caught) {
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->getSwimming());
    }
}

TEST_F(GZTuoFishLayerTest, ASecondDropWhileTheFirstFliesDoesNotChangeWhichPictureItFills) {
    startNamed("GZTuoFishLayer");
    SpriteFish* first = waitFor(pond()->answer(0));
    ASSERT_NE(first, nullptr);
    press(centreOf(first), targetCentre(0));
    // At once another fish, dropped nowhere near.
    for (SpriteFish* other : swimming()) {
        Vec2 at = centreOf(other);
        // Passes over the flying fish, those that take no touch and those too near an edge for the
        // finger.
        if (other == first || !other->isTouchable() || at.x < 80 || at.x > 880) continue;
        // No picture lies there, so this must be a wrong drop.
        press(at, Vec2{480, 500});
        break;
    }
    // Without this the test would pass for nothing whenever no second fish was within reach.
    ASSERT_EQ(audio("fx_play", "snd/sound_wrong_1.mp3").size(), 1u)
        << "the second fish was caught and dropped";
    advance(0.9);
    // The landing must hide the picture its own fish was dropped on, whatever the later drop did
    // to the state that all drags share.
    EXPECT_FALSE(pond()->target(0)->isVisible());
    EXPECT_TRUE(pond()->target(1)->isVisible());
}

// Both right drops in the air at once: each fills its own picture, and the pond hands over
// once.
TEST_F(GZTuoFishLayerTest, TwoRightDropsInTheAirTogetherHandOverOnce) {
    startNamed("GZTuoFishLayer");
    SpriteFish* pair[2] = {};
    for (int i = 0; i < 600 && !(pair[0] && pair[1]); ++i) {
        frames(6);
        // Both are looked for afresh each round, since a fish found earlier may have swum out of
        // reach before its partner came.
        pair[0] = pair[1] = nullptr;
        for (SpriteFish* f : swimming()) {
            Vec2 at = centreOf(f);
            if (!f->isTouchable() || at.x < 80 || at.x > 880) continue;
            for (int t = 0; t < 2; ++t)
                if (f->getKind() == pond()->answer(t) && !pair[t]) pair[t] = f;
        }
    }
    ASSERT_TRUE(pair[0] && pair[1]) << "the two kinds never swam together";
    // Measured before the first press. The fish swims about 2 a frame, so it is still under this
    // point when its turn comes.
    Vec2 second = centreOf(pair[1]);
    press(centreOf(pair[0]), targetCentre(0));
    press(second, targetCentre(1));
    EXPECT_TRUE(pond()->placed(0));
    EXPECT_TRUE(pond()->placed(1));
    advance(0.9);
    EXPECT_FALSE(pond()->target(0)->isVisible());
    EXPECT_FALSE(pond()->target(1)->isVisible());
    // Well past the 2.8 s to the hand-over, so a second one started by the other landing would
    // show as well.
    advance(4);
    EXPECT_EQ(handOvers(), std::vector<std::string>{"GZFishOver/tile_fade"});
}

TEST_F(GZTuoFishLayerTest, ASecondFingerCatchesNothingWhileAFishIsHeld) {
    startNamed("GZTuoFishLayer");
    SpriteFish* held = waitFor(pond()->answer(0));
    ASSERT_NE(held, nullptr);
    SpriteFish* other = nullptr;
    // At most 30 s of waiting, with the held fish still swimming freely. The two must not overlap,
    // or the second finger could come down on the first fish.
    for (int i = 0; i < 300 && !other; ++i) {
        frames(6);
        for (SpriteFish* f : swimming()) {
            Vec2 at = centreOf(f);
            if (f != held && f->isTouchable() && at.x > 80 && at.x < 880 &&
                !(f->getBoundingBox().intersectsRect(held->getBoundingBox())))
                other = f;
        }
    }
    ASSERT_NE(other, nullptr);
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, centreOf(held));
    input->dispatchTouchBegan(2, centreOf(other));
    // The second touch is refused outright, so its later moves and end cannot disturb the drag of
    // the first.
    EXPECT_FALSE(input->hasActiveTouch(2));
    input->dispatchTouchMoved(1, targetCentre(0));
    input->dispatchTouchEnded(1, targetCentre(0));
    EXPECT_TRUE(pond()->placed(0));
    EXPECT_TRUE(other->isTouchable());
}

// The game leaving the screen cancels the touch: the fish held over its picture fills
// nothing, falls back to the stream and is freed at the left edge like any other.
TEST_F(GZTuoFishLayerTest, AFishHeldWhenTheGameGoesToTheBackgroundGoesBackToTheStream) {
    startNamed("GZTuoFishLayer");
    SpriteFish* f = waitFor(pond()->answer(0));
    ASSERT_NE(f, nullptr);
    // Goes in through the control commands, as the background command must find a touch that is
    // really down.
    control("down " + controlPoint(centreOf(f)));
    frames(1);
    control("move " + controlPoint(targetCentre(0)));
    frames(1);
    // Drops the sounds of the catch, so that what follows is due to the background alone.
    clearEvents();
    control("background");
    EXPECT_EQ(audio("fx_play", "snd/sound_wrong_1.mp3").size(), 1u);
    control("foreground");
    advance(0.9 + 1.0 / 60);
    EXPECT_FALSE(pond()->placed(0));
    EXPECT_TRUE(pond()->target(0)->isVisible());
    EXPECT_FLOAT_EQ(f->getPositionY(), 75);
    EXPECT_FLOAT_EQ(f->getScale(), 1.0f);
    EXPECT_TRUE(f->isTouchable());
    // Twelve seconds are enough from any point: at most 10 s to the left edge and up to 1.1 s more
    // until a release frees the fish.
    for (int i = 0; i < 12 * 60 && f->getSwimming(); ++i) frames(1);
    EXPECT_FALSE(f->getSwimming());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(GZTuoFishLayerTest, HomeButtonAndBackKeySendOneAnd1002AndThePondStays) {
    startNamed("GZTuoFishLayer");
    engine::Node* home = findTag(Pond::kHomeTag, runningLayer());
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(findTag(FrameDeviations::kMusicTag, runningLayer())->isVisible());
    host->clear();
    tapNode(home);
    releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(adCodes(), (std::vector<int>{1, 1002, 1, 1002}));
    advance(3);
    EXPECT_TRUE(sceneEvents().empty());
    EXPECT_EQ(runningName(), "GZTuoFishLayer");
    EXPECT_FALSE(swimming().empty()) << "the stream goes on";
}

TEST_F(GZTuoFishLayerTest, TheTickCounterCarriesOverToTheNextVisit) {
    startNamed("GZTuoFishLayer");
    advance(0.35);
    int counter = Pond::tickCounter();
    engine::Director::getInstance()->reset();
    startNamed("GZTuoFishLayer");
    EXPECT_EQ(Pond::tickCounter(), counter) << "never reset";
    int ticksToFirst = ((1 - counter - 1) % 11 + 11) % 11 + 1;
    runTo(0.1 * ticksToFirst - 0.05);
    EXPECT_TRUE(swimming().empty());
    runTo(0.1 * ticksToFirst + 0.02);
    EXPECT_EQ(swimming().size(), 1u);
}

}  // namespace
