// The shape lesson: five shapes, a star 2 s after each, the next button hidden through
// every wait, fireworks on the fifth star and the outro 1.8 s later.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/kit/LayoutTags.h"
#include "game/scenes/puzzles/GZShapeLayer.h"
#include "testsupport/StoryTest.h"

namespace {

using gametest::Cue;

// Reads the lesson through its own accessors for the stars and the shape index, and through tags
// for what lies on the board.
class GZShapeLayerTest : public gametest::StoryTest {
protected:
    // The cast is unchecked, so this may be called only while the lesson is the running layer. A
    // test that leaves the lesson keeps its own pointer.
    GZShapeLayer* layer() { return static_cast<GZShapeLayer*>(runningLayer()); }
    engine::Node* board() { return findTag(layouttag::kBackdrop, runningLayer()); }
    engine::Node* next() { return findTag(GZShapeLayer::kNextTag, board()); }
    int litStars() {
        int lit = 0;
        for (int i = 0; i < GZShapeLayer::kShapes; ++i)
            lit += layer()->star(i)->textureName() == "picLMF/shape/yx_poin2.png";
        return lit;
    }
};

TEST_F(GZShapeLayerTest, FiveShapesEachWithItsPicturesLineAndStar) {
    engine::Scene* scene = GZShapeLayer::createScene(0);
    // Counted before the scene is played: the first shape's sound already starts while the scene
    // is being built.
    EXPECT_EQ(count({0, "audio", "fx_play", "snd/shape/s1.mp3"}), 1);
    play(scene);
    EXPECT_TRUE(adCodes().empty());
    // The button's place is taken once and kept, because the taps below also go there while the
    // button is hidden.
    const engine::Vec2 nextAt = centreOf(next());
    engine::Node* row = findTag(GZShapeLayer::kStarRowTag, board());
    EXPECT_FALSE(row->isVisible());
    for (int i = 0; i < GZShapeLayer::kShapes; ++i) {
        EXPECT_EQ(layer()->star(i)->getParent(), board());
        // The hidden row only marks where the first star goes, and the others follow at steps of
        // 60: star 3 lies 180 to its right.
        EXPECT_EQ(layer()->star(i)->getPosition(), row->getPosition() + engine::Vec2(60.0f * i, 0));
    }
    double shownAt = 0;  // the first shape's wait starts with the scene
    for (int n = 1; n <= GZShapeLayer::kShapes; ++n) {
        SCOPED_TRACE(n);
        const std::string s = std::to_string(n);
        EXPECT_EQ(findTag(GZShapeLayer::kShapeTag, board())->textureName(),
                  "picLMF/shape/shape_shape" + s + ".png");
        EXPECT_EQ(findTag(GZShapeLayer::kThingTag, board())->textureName(),
                  "picLMF/shape/s" + s + ".png");
        // The first shape's sound was counted above, before the scene ran.
        if (n > 1) {
            EXPECT_EQ(count({0, "audio", "fx_play", ("snd/shape/s" + s + ".mp3").c_str()}), 1);
        }
        // Hidden through the wait: a tap where it will be does nothing.
        EXPECT_FALSE(next()->isVisible());
        tap(nextAt);
        // Runs to an absolute time, since the tap just made has used up some of the wait. One
        // frame before the star is due nothing may have changed yet; on the frame itself both the
        // star and the button must be there.
        runTo(shownAt + GZShapeLayer::kStarAfter - 1.0 / 60);
        EXPECT_EQ(litStars(), n - 1);
        EXPECT_FALSE(next()->isVisible());
        runTo(shownAt + GZShapeLayer::kStarAfter);
        EXPECT_EQ(litStars(), n);
        EXPECT_TRUE(next()->isVisible());
        if (n < GZShapeLayer::kShapes) {
            tap(nextAt);
            // The next shape appears on the frame of the tap's release, and the clock has moved
            // one frame on since then, so its wait is counted from that earlier frame.
            shownAt = now() - 1.0 / 60;  // the tap's release frame counts
        }
    }
    EXPECT_EQ(figure("fox")->animationName(), "go");
    // One sound for each star, so none of the taps made during the waits brought an extra one.
    EXPECT_EQ(count({0, "audio", "fx_play", "comm/get_item.mp3"}), GZShapeLayer::kShapes);
}

TEST_F(GZShapeLayerTest, TheFifthStarLeadsOnAfter1Point8WhateverIsTapped) {
    // The first round leaves the screen alone after the fifth star and the second taps where the
    // button was. Both must lead on at the same time.
    for (bool tapAfterFifth : {false, true}) {
        SCOPED_TRACE(tapAfterFifth);
        play(GZShapeLayer::createScene(0));
        const engine::Vec2 nextAt = centreOf(next());
        for (int n = 1; n < GZShapeLayer::kShapes; ++n) {
            runTo(now() + 2.0);
            tap(nextAt);
        }
        runTo(now() + 2.0);
        // The index has moved past the last shape, which shows that the fifth star has been given.
        ASSERT_EQ(layer()->shapeIndex(), GZShapeLayer::kShapes);
        const double fifth = now();
        EXPECT_NE(figure("lihua"), nullptr);
        if (tapAfterFifth) {
            tap(nextAt);
            EXPECT_FALSE(next()->isVisible());
        }
        runTo(fifth + 2.0);
        auto scenes = sceneEvents();
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["name"], "GZShapeover");
        EXPECT_EQ(scenes[0]["transition"], "tile_fade");
        // The fifth wait began one frame before the clock it was counted from, so the star came
        // one frame before the time stored in fifth. Moving the hand-over on by one frame makes up
        // for that, and the tolerance is one frame with a little room for rounding.
        EXPECT_NEAR(since(scenes[0]) + 1.0 / 60, fifth + GZShapeLayer::kOutroAfter, 1.01 / 60);
        // The second round needs a fresh start, without the first round's scene.
        engine::Director::getInstance()->reset();
    }
}

TEST_F(GZShapeLayerTest, GoingHomeDuringAWaitCancelsThePendingStar) {
    play(GZShapeLayer::createScene(0));
    // Halfway through the first wait, with the star still to come.
    runTo(1.0);
    engine::Node* home = findTag(103, runningLayer());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getPosition(), (engine::Vec2{40, 500}));
    GZShapeLayer* lesson = layer();
    // Keeps the lesson alive after its scene is left, so that its index can still be read at 3.5
    // s. The release below balances it.
    lesson->retain();
    tapNode(home);
    // The star would have come at 2 s, so by now one that had not been cancelled would show in the
    // index and in the sounds.
    runTo(3.5);
    EXPECT_EQ(lesson->shapeIndex(), 0);
    EXPECT_EQ(count({0, "audio", "fx_play", "comm/get_item.mp3"}), 0);
    lesson->release();
    ASSERT_EQ(sceneEvents().size(), 1u);
    EXPECT_EQ(sceneEvents()[0]["name"], "NoticeLayer");
    EXPECT_EQ(sceneEvents()[0]["transition"], "page_turn_backward");
    EXPECT_EQ(adCodes(), std::vector<int>{1});
}

// A tap that ends on a button is logged once, whichever button; one dragged off it is not
// a tap at all and leaves the lesson where it was.
TEST_F(GZShapeLayerTest, EachCompletedTapOnAButtonLogsOneClick) {
    const std::string click = "GZShapeLayer>>>>>>>>>>>>>>>>>> click";
    auto clicks = [&] {
        int n = 0;
        // Entries without a text count as an empty string, so they never match.
        for (const auto& e : events("log")) n += e.value("text", "") == click;
        return n;
    };
    play(GZShapeLayer::createScene(0));
    runTo(GZShapeLayer::kStarAfter);
    ASSERT_TRUE(next()->isVisible());
    const engine::Vec2 nextAt = centreOf(next());
    // The touch begins on the button and is let go 200 below it, outside the button.
    press(nextAt, {nextAt.x, nextAt.y - 200});
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(next()->isVisible());
    tap(nextAt);
    EXPECT_EQ(clicks(), 1);
    // The completed tap has brought the second shape, whose wait hides the button again.
    EXPECT_FALSE(next()->isVisible());
    tapNode(findTag(103, runningLayer()));
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(sceneEvents().size(), 1u);
}

// Leaving stops the lesson's steps but not its sparkle: the lesson stays on screen through
// the turn home, and a burst that has begun runs on there.
TEST_F(GZShapeLayerTest, AStarBurstRunsOnThroughTheTurnHome) {
    play(GZShapeLayer::createScene(0));
    runTo(GZShapeLayer::kStarAfter + 0.2);
    engine::Node* star = layer()->star(0);
    // The burst hangs on the star as its only child, so the first child can be taken for it.
    ASSERT_EQ(star->getChildren().size(), 1u);
    auto* burst = dynamic_cast<engine::ParticleSystem*>(star->getChildren().front());
    ASSERT_NE(burst, nullptr);
    // Held by the test, since it reads the burst after the lesson has been left.
    burst->retain();
    tapNode(findTag(103, runningLayer()));
    ASSERT_EQ(sceneEvents().size(), 1u);
    const unsigned sparks = burst->getParticleCount();
    advance(0.5);
    // The count must grow and not just stay above zero: a burst that was paused or had stopped
    // giving off sparks would gain none.
    EXPECT_GT(burst->getParticleCount(), sparks);
    burst->release();
}

TEST_F(GZShapeLayerTest, AStarBurstsFromItsMiddle) {
    play(GZShapeLayer::createScene(0));
    runTo(GZShapeLayer::kStarAfter + 0.2);
    engine::Node* star = layer()->star(0);
    ASSERT_EQ(star->getChildren().size(), 1u);
    const engine::Size size = star->getContentSize();
    // With an empty size the middle would be (0, 0), and a burst left in the star's corner would
    // pass the check below.
    ASSERT_GT(size.width, 0);
    // A child's position is given in its parent's own space, so for a star of 80 by 80 the burst
    // has to be at (40, 40), wherever the star is on the board.
    EXPECT_EQ(star->getChildren().front()->getPosition(),
              (engine::Vec2{size.width / 2, size.height / 2}));
}

TEST_F(GZShapeLayerTest, TheBackKeyGoesHomeAndOtherKeysDoNothing) {
    play(GZShapeLayer::createScene(0));
    // Tried first and on the same scene, so the single hand-over found below can only come from
    // the back key.
    releaseKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
    EXPECT_TRUE(sceneEvents().empty());
    releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    ASSERT_EQ(sceneEvents().size(), 1u);
    EXPECT_EQ(sceneEvents()[0]["name"], "NoticeLayer");
}

}  // namespace
