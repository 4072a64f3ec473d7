// The river crossing through scripted drags on the virtual clock: the walk-in with the gate
// closed, the hint, right and wrong drops, the crossing and its hand-over, and the way home
// leaving nothing of the puzzle running.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "game/kit/LayoutTags.h"
#include "testsupport/StoryTest.h"

namespace {

using engine::Vec2;

constexpr int kPieces = 4;
constexpr int kTargets = 7;

class GZRiverLayerTest : public gametest::StoryTest {
protected:
    engine::Node* piece(int k) { return findTag(10 + k, runningLayer()); }
    engine::Node* target(int t) { return findTag(20 + t, runningLayer()); }
    // The gap that shows plank k's sign, as the child sees it.
    int gapOf(int k) {
        std::string sign = "picLMF/river/x" + std::to_string(k + 1) + ".png";
        for (int t = 0; t < kTargets; ++t)
            if (target(t)->textureName() == sign) return t;
        return -1;
    }
    int plankInPlace() {
        for (int t = 0; t < kTargets; ++t)
            if (target(t)->textureName() == "picLMF/river/real.png") return t;
        return -1;
    }
    static bool nearly(Vec2 a, Vec2 b, float within) {
        Vec2 d = a - b;
        return d.x * d.x + d.y * d.y < within * within;
    }
    void dragTo(int k, int t) { press(centreOf(piece(k)), centreOf(target(t))); }
    void solve() {
        for (int k = 0; k < kPieces; ++k) {
            dragTo(k, gapOf(k));
            advance(0.9);
        }
    }
};

TEST_F(GZRiverLayerTest, FourGapsShowTheirPlanksSignsAndThreeStayWholeOverManyClocks) {
    for (int s = 0; s < 25; ++s) {
        SCOPED_TRACE(s);
        engine::Clock::instance().useVirtual(1767268800 + 37 * s);
        startNamed("GZRiverLayer");
        std::set<int> gaps;
        for (int k = 0; k < kPieces; ++k) gaps.insert(gapOf(k));
        EXPECT_EQ(gaps.size(), 4u);
        EXPECT_EQ(gaps.count(-1), 0u);
        int whole = 0;
        for (int t = 0; t < kTargets; ++t)
            whole += target(t)->textureName() == "picLMF/river/real.png";
        EXPECT_EQ(whole, 3);
        engine::Director::getInstance()->reset();
    }
}

// The hint's hand, where it starts and where its first stroke ends.
struct HintStroke {
    int plank = -1;
    int gap = -1;
};

TEST_F(GZRiverLayerTest, TheHintEndsOnTheGapThatTakesItsPlankOverManyClocks) {
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        engine::Clock::instance().useVirtual(1767268800 + 53 * s);
        startNamed("GZRiverLayer");
        // The frame the hand appears in, then its first stroke of 0.8 s.
        engine::Node* hand = nullptr;
        while (!hand && now() < 3) {
            frames(1);
            for (engine::Node* child : findTag(layouttag::kBackdrop, runningLayer())->getChildren())
                if (child->textureName() == "picLMF/hand.ruvex") hand = child;
        }
        ASSERT_NE(hand, nullptr);
        HintStroke stroke;
        for (int k = 0; k < kPieces; ++k)
            if (nearly(hand->getPosition(), piece(k)->getPosition(), 40)) stroke.plank = k;
        ASSERT_GE(stroke.plank, 0);
        runTo(now() + 0.8);
        for (int t = 0; t < kTargets; ++t)
            if (nearly(hand->getPosition(), target(t)->getPosition(), 12)) stroke.gap = t;
        EXPECT_EQ(stroke.gap, gapOf(stroke.plank)) << "the gap that shows the plank's sign";
        engine::Director::getInstance()->reset();
    }
}

TEST_F(GZRiverLayerTest, ATapOnAPlankIsNoDropAndKeepsItsPulse) {
    startNamed("GZRiverLayer");
    runTo(2.2);
    clearEvents();
    Vec2 at = centreOf(piece(1));
    press(at, at + Vec2{6, -5});
    advance(0.5);
    EXPECT_TRUE(audio("fx_play").empty()) << "no sound at all";
    float scale = piece(1)->getScale();
    advance(0.45);
    EXPECT_NE(piece(1)->getScale(), scale) << "still pulsing";
    // Past the slack it is a drag, judged where it is let go.
    press(centreOf(piece(1)), centreOf(piece(1)) + Vec2{0, 60});
    EXPECT_EQ(audio("fx_play", "snd/wrong.mp3").size(), 1u);
}

TEST_F(GZRiverLayerTest, APlankTakenOutAgainKeepsTheBridgeOpen) {
    startNamed("GZRiverLayer");
    runTo(2.2);
    dragTo(0, gapOf(0));
    advance(0.9);
    // Out of its gap and dropped on the grass: it flies home and no longer counts.
    press(centreOf(piece(0)), {480, 40});
    advance(1.0);
    for (int k = 1; k < kPieces; ++k) {
        dragTo(k, gapOf(k));
        advance(0.9);
    }
    EXPECT_EQ(figure("lihua"), nullptr) << "three of four planks lie in their gaps";
    advance(10);
    EXPECT_TRUE(sceneEvents().empty());
    dragTo(0, gapOf(0));
    advance(0.9);
    EXPECT_NE(figure("lihua"), nullptr);
}

TEST_F(GZRiverLayerTest, TheGateOpensWhenTheTRexHasWalkedInThenTheHintAndHisLine) {
    startNamed("GZRiverLayer");
    advance(1.9);
    EXPECT_FALSE(claims(centreOf(piece(0))));
    advance(0.15);
    EXPECT_TRUE(claims(centreOf(piece(0))));

    // The hand starts on plank a, one of the first three (planks stand far apart), and
    // shows a right move: into the gap that takes plank a.
    engine::Node* hand = nullptr;
    for (engine::Node* child : findTag(layouttag::kBackdrop, runningLayer())->getChildren())
        if (child->textureName() == "picLMF/hand.ruvex") hand = child;
    ASSERT_NE(hand, nullptr);
    int a = -1;
    for (int k = 0; k < 3; ++k)
        if (nearly(hand->getPosition(), piece(k)->getPosition(), 40)) a = k;
    ASSERT_GE(a, 0);
    runTo(2.2);
    EXPECT_NEAR(lineAt("snd/gz/river/xiu.wav"), 2.1, 1.5 / 60);
    runTo(2.8);
    EXPECT_TRUE(nearly(hand->getPosition(), target(gapOf(a))->getPosition(), 12));
    runTo(4.5);
    EXPECT_EQ(hand->getOpacity(), 0);
    engine::Node* hero = figure("T-Rex");
    ASSERT_NE(hero, nullptr);
    runTo(7.95);
    EXPECT_NE(hero->animationName(), "stand");
    runTo(8.05);
    EXPECT_EQ(hero->animationName(), "stand");
}

TEST_F(GZRiverLayerTest, AWrongDropSoundsWrongAndFliesHomeARightOneLandsWithSparkles) {
    startNamed("GZRiverLayer");
    advance(2.1);
    Vec2 home = piece(1)->getPosition();
    dragTo(1, plankInPlace());
    EXPECT_NEAR(effectAt("snd/wrong.mp3"), now(), 1.5 / 60);
    advance(1.0);
    EXPECT_EQ(piece(1)->getPosition(), home);

    clearEvents();
    dragTo(1, gapOf(1));
    EXPECT_EQ(audio("fx_play", "snd/right.mp3").size(), 1u);
    EXPECT_TRUE(audio("fx_play", "comm/get_item.mp3").empty());
    advance(0.8);
    EXPECT_EQ(piece(1)->getPosition(), target(gapOf(1))->getPosition());
    EXPECT_EQ(audio("fx_play", "comm/get_item.mp3").size(), 1u);
}

TEST_F(GZRiverLayerTest, TheWholeBridgeFireworksTheLineAndTheCrossingToTheRiverOutro) {
    startNamed("GZRiverLayer");
    advance(2.1);
    solve();
    double done = now() - 0.1;  // the last plank landed 0.8 s into the last 0.9 s
    EXPECT_FALSE(claims(centreOf(piece(0))));
    EXPECT_NE(figure("lihua"), nullptr);
    EXPECT_NEAR(lineAt("snd/gz/river/go.wav"), done + 0.01, 2.0 / 60);
    // GoRiver at 2.1 s: the T-Rex waits 2 s, then walks 5 s to 100 past the right edge, walking
    // even though the bridge was mended before his idle pose was due.
    engine::Node* hero = figure("T-Rex");
    Vec2 stop = findTag(30, runningLayer())->getPosition() + Vec2{100, 0};
    runTo(done + 2.1 + 2.0 - 2.0 / 60);
    EXPECT_EQ(hero->getPosition(), stop);
    EXPECT_EQ(hero->animationName(), "walk");
    EXPECT_EQ(figure("helonga")->animationName(), "walk");
    EXPECT_EQ(figure("boya")->animationName(), "walk");
    runTo(done + 2.1 + 2.0 + 2.5);
    EXPECT_NEAR(hero->getPositionX(), (stop.x + 960 + 100) / 2, 4);
    EXPECT_FLOAT_EQ(hero->getPositionY(), stop.y);
    runTo(done + 2.1 + 5.0 + 0.1);
    EXPECT_EQ(handOvers(), std::vector<std::string>{"GZRiverOver/tile_fade"});
    EXPECT_NEAR(handOverAt(), done + 2.1 + 5.0, 2.0 / 60);
}

TEST_F(GZRiverLayerTest, GoingHomeWhileAPlankFliesStopsItAndNothingOfThePuzzleFollows) {
    startNamed("GZRiverLayer");
    advance(2.1);
    for (int k = 0; k < kPieces - 1; ++k) {
        dragTo(k, gapOf(k));
        advance(0.9);
    }
    dragTo(3, gapOf(3));
    clearEvents();
    host->clear();
    releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    advance(10);
    EXPECT_EQ(adCodes(), std::vector<int>{1});
    EXPECT_EQ(handOvers(), std::vector<std::string>{"NoticeLayer/page_turn_backward"});
    // The landing never came: no sparkles, applause or line after the child left.
    EXPECT_TRUE(audio("fx_play", "comm/get_item.mp3").empty());
    EXPECT_TRUE(audio("bg_play", "snd/gz/river/go.wav").empty());
}

// The game leaving the screen ends the drag as a device does, cancelled: held over its gap,
// the plank is no drop and flies home; the child can drag it again once back.
TEST_F(GZRiverLayerTest, APlankHeldWhenTheGameGoesToTheBackgroundFliesHome) {
    startNamed("GZRiverLayer");
    advance(2.1);
    Vec2 home = piece(0)->getPosition();
    int gap = gapOf(0);
    control("down " + controlPoint(centreOf(piece(0))));
    frames(1);
    control("move " + controlPoint(centreOf(target(gap))));
    frames(1);
    clearEvents();
    control("background");
    EXPECT_EQ(audio("fx_play", "snd/wrong.mp3").size(), 1u);
    EXPECT_TRUE(audio("fx_play", "snd/right.mp3").empty());
    advance(1.0);
    control("foreground");
    EXPECT_EQ(piece(0)->getPosition(), home);

    dragTo(0, gap);
    EXPECT_EQ(audio("fx_play", "snd/right.mp3").size(), 1u);
}

TEST_F(GZRiverLayerTest, WideCornerHomeButtonMusicHiddenAndItsOwnLogLine) {
    startNamed("GZRiverLayer");
    auto* home = dynamic_cast<engine::Button*>(findTag(103, runningLayer()));
    auto* music = dynamic_cast<engine::Button*>(findTag(102, runningLayer()));
    ASSERT_NE(home, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isVisible());
    EXPECT_FLOAT_EQ(home->getScale(), 0.7f);
    EXPECT_EQ(home->getPosition(), (Vec2{40, 500}));
    tapNode(home);
    EXPECT_TRUE(logged(" >>sTuoGameLayer::menuBackCallback "));
    EXPECT_EQ(adCodes(), std::vector<int>{1});
    EXPECT_EQ(handOvers(), std::vector<std::string>{"NoticeLayer/page_turn_backward"});
}

}  // namespace
