// The forest walk: the opening, the hero's climb, the pick-up rules, the counter, the end
// and the way home, with scripted taps on the headless runner.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/SpriteModel.h"
#include "game/kit/WalkSet.h"
#include "game/scenes/story/GZWalkLayer.h"
#include "testsupport/StoryTest.h"

namespace {

using gametest::Cue;

constexpr engine::Color3B kGrey{128, 128, 128};

class GZWalkLayerTest : public gametest::StoryTest {
protected:
    void startWalking() {
        play(GZWalkLayer::createScene(0));
        runTo(3.5);
        ASSERT_FALSE(walk().isPaused());
    }
    GZWalkLayer* layer() { return static_cast<GZWalkLayer*>(runningLayer()); }
    WalkSet& walk() { return layer()->walkSet(); }
    engine::Vec2 heroCentre() {
        engine::Rect box = walk().hero()->getBoundingBox();
        return {box.midX(), box.midY()};
    }
    // Puts a mushroom on the hero's way, live, as a piece coming in would.
    void putOnHero(int p, int k) {
        ArmatureModel* mushroom = walk().mushroom(p, k);
        mushroom->setPosition(walk().piece(p)->convertToNodeSpace(heroCentre()));
        mushroom->setVisible(true);
        mushroom->setLive(1);
    }
    // Until the piece that came in last is `p`.
    void walkUntilCurrent(int p) {
        for (int i = 0; i < 60 * 20 && walk().currentPiece() != p; ++i) frames(1);
        ASSERT_EQ(walk().currentPiece(), p);
    }
    int litIcons() {
        int lit = 0;
        for (int j = 0; j < WalkSet::kIcons; ++j)
            lit += walk().icon(j)->getColor() == engine::Color3B::WHITE;
        return lit;
    }
};

TEST_F(GZWalkLayerTest, TheHeroTalksThenTheGroundMovesAt3Point5) {
    engine::Scene* scene = GZWalkLayer::createScene(0);
    EXPECT_EQ(adCodes(), std::vector<int>{1001});
    EXPECT_EQ(count({0, "audio", "fx_play", "snd/gz/go.wav"}), 1);
    EXPECT_EQ(count({0, "audio", "bg_stop"}), 1);
    play(scene);
    EXPECT_EQ(walk().hero()->animationName(), "talk2");
    EXPECT_EQ(walk().sidekick()->animationName(), "");
    const float startX = walk().piece(0)->getPositionX();
    EXPECT_FLOAT_EQ(startX, -20);
    EXPECT_FALSE(walk().piece(1)->isVisible());
    runTo(3.5 - 1.0 / 60);
    EXPECT_FLOAT_EQ(walk().piece(0)->getPositionX(), startX);
    EXPECT_TRUE(walk().isPaused());
    // The first step comes in the frame the walk starts.
    runTo(3.5);
    EXPECT_EQ(walk().hero()->animationName(), "walk");
    EXPECT_EQ(walk().sidekick()->animationName(), "walk");
    EXPECT_FLOAT_EQ(walk().piece(0)->getPositionX(), startX - 4);
    frames(1);
    EXPECT_FLOAT_EQ(walk().piece(0)->getPositionX(), startX - 8);
    // The counter starts grey, rightmost first, in the top-right corner.
    for (int j = 0; j < WalkSet::kIcons; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(walk().icon(j)->getColor(), kGrey);
        EXPECT_EQ(walk().icon(j)->getPosition(), (engine::Vec2{930.0f - 60 * j, 510}));
    }
}

// The forest as the three walking scenes build it, before anything moves.
TEST_F(GZWalkLayerTest, TheForestAsBuilt) {
    play(GZWalkLayer::createScene(0));
    for (int p = 0; p < WalkSet::kPieces; ++p) {
        SCOPED_TRACE(p);
        engine::Sprite* piece = walk().piece(p);
        EXPECT_EQ(piece->getParent(), runningLayer());
        EXPECT_EQ(piece->getLocalZOrder(), 1);
        EXPECT_EQ(piece->getAnchorPoint(), (engine::Vec2{0, 0}));
        EXPECT_EQ(piece->textureName(), "picLMF/story/gzbg.png");
        int decorations = 0, mushrooms = 0;
        for (engine::Node* child : piece->getChildren()) {
            if (auto* mushroom = dynamic_cast<ArmatureModel*>(child)) {
                EXPECT_EQ(mushroom, walk().mushroom(p, mushrooms));
                EXPECT_EQ(mushroom->getLocalZOrder(), 2);
                EXPECT_FALSE(mushroom->isVisible());
                EXPECT_EQ(mushroom->getLive(), 0);
                EXPECT_EQ(mushroom->animationName(), "go");
                ++mushrooms;
                continue;
            }
            const float x = decorations == 0 ? 400 : 1200;
            EXPECT_EQ(child->getLocalZOrder(), 11);
            EXPECT_FLOAT_EQ(child->getScale(), 0.6f);
            EXPECT_EQ(child->getOpacity(), 200);
            EXPECT_EQ(child->getAnchorPoint(), (engine::Vec2{0.5f, 0}));
            EXPECT_FLOAT_EQ(child->getPositionX(), x);
            EXPECT_GE(child->getPositionY(), 200);
            EXPECT_LT(child->getPositionY(), 300);
            EXPECT_EQ(child->textureName().rfind("picLMF/story/gzi", 0), 0u)
                << child->textureName();
            ++decorations;
        }
        EXPECT_EQ(decorations, 2);
        EXPECT_EQ(mushrooms, WalkSet::kMushroomsPerPiece);
    }
    EXPECT_FLOAT_EQ(walk().piece(1)->getPositionX(), 960);
    ArmatureModel* hero = walk().hero();
    EXPECT_EQ(hero->getLocalZOrder(), 2);
    EXPECT_EQ(hero->getPosition(), (engine::Vec2{320, 216}));
    EXPECT_FLOAT_EQ(hero->getScaleX(), -0.2f);
    EXPECT_FLOAT_EQ(hero->getScaleY(), 0.2f);
    EXPECT_EQ(walk().sidekick()->getParent(), hero);
    EXPECT_EQ(walk().sidekick()->getLocalZOrder(), 1);
    EXPECT_EQ(walk().sidekick()->getPosition(), (engine::Vec2{400, -100}));
    EXPECT_FLOAT_EQ(walk().sidekick()->getScaleX(), -0.6f);
    for (int j = 0; j < WalkSet::kIcons; ++j) EXPECT_EQ(walk().icon(j)->getLocalZOrder(), 1111);
}

TEST_F(GZWalkLayerTest, TheHeroClimbsToWithinTenUnitsOfTheTapAndNoCloser) {
    startWalking();
    EXPECT_FLOAT_EQ(walk().hero()->getPositionY(), 216);
    struct Case {
        float tapY;
        float target;
        float settles;
    };
    const Case cases[] = {
        {225, 225, 216},                   // within ten: he does not move
        {207, 207, 216}, {316, 316, 306},  // 1.5 a frame until the tap is within ten
        {5, 40, 49.5},                     // near the edges: the group stays in view
        {535, 400, 390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapY);
        walk().hero()->setPositionY(216);
        walk().aimAt(216);
        tap({700, c.tapY});
        EXPECT_FLOAT_EQ(walk().targetHeight(), c.target);
        frames(60 * 5);
        EXPECT_FLOAT_EQ(walk().hero()->getPositionY(), c.settles);
        EXPECT_FLOAT_EQ(walk().hero()->getPositionX(), 320);
    }
    // The height is the touch's first point: a finger that slides on chooses nothing more.
    press({700, 400}, {700, 100});
    EXPECT_FLOAT_EQ(walk().targetHeight(), 400);
}

// Taps at the very edges: the hero and the sidekick, whole, stay on the screen.
TEST_F(GZWalkLayerTest, TapsAtTheEdgesKeepTheGroupInView) {
    startWalking();
    for (float tapY : {0.f, 2.f, 538.f, 540.f, 2.f}) {
        SCOPED_TRACE(tapY);
        tap({700, tapY});
        frames(60 * 5);
        for (engine::Node* figure : {static_cast<engine::Node*>(walk().hero()),
                                     static_cast<engine::Node*>(walk().sidekick())}) {
            engine::Size size = figure->getContentSize();
            engine::Rect box = figure->getNodeToWorldTransform().apply(
                engine::Rect(0, 0, size.width, size.height));
            EXPECT_GE(box.minY(), 0);
            EXPECT_LE(box.maxY(), 540);
        }
    }
}

TEST_F(GZWalkLayerTest, OnlyThePieceThatCameInLastCounts) {
    startWalking();
    walkUntilCurrent(1);
    walk().aimAt(walk().hero()->getPositionY());
    putOnHero(0, 0);
    frames(1);
    EXPECT_EQ(walk().collected(), 0);
    EXPECT_EQ(walk().mushroom(0, 0)->getLive(), 1);
    putOnHero(1, 1);
    frames(1);
    EXPECT_EQ(walk().collected(), 1);
    EXPECT_EQ(walk().mushroom(1, 1)->getLive(), 0);
    EXPECT_FALSE(walk().mushroom(1, 1)->isVisible());
    EXPECT_EQ(walk().icon(0)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(walk().icon(1)->getColor(), kGrey);
    EXPECT_EQ(count({0, "audio", "fx_play", "snd/get_item.mp3"}), 1);
}

TEST_F(GZWalkLayerTest, TwoInOneFrameUnlessTheFirstIsTheSixth) {
    startWalking();
    walkUntilCurrent(1);
    walk().aimAt(walk().hero()->getPositionY());
    for (int pair = 0; pair < 2; ++pair) {
        putOnHero(1, 0);
        putOnHero(1, 1);
        frames(1);
        EXPECT_EQ(walk().collected(), 2 * (pair + 1));
        EXPECT_EQ(litIcons(), 2 * (pair + 1));
    }
    putOnHero(1, 0);
    frames(1);
    ASSERT_EQ(walk().collected(), 5);
    // The icons light from right to left.
    for (int j = 0; j < WalkSet::kIcons; ++j)
        EXPECT_EQ(walk().icon(j)->getColor() == engine::Color3B::WHITE, j < 5);

    putOnHero(1, 0);
    putOnHero(1, 1);
    const float groundX = walk().piece(1)->getPositionX();
    const float heroY = walk().hero()->getPositionY();
    walk().aimAt(heroY + 100);
    frames(1);
    EXPECT_EQ(walk().collected(), 6);
    EXPECT_EQ(walk().mushroom(1, 1)->getLive(), 1);  // the sixth ended the frame
    EXPECT_FALSE(walk().isCollecting());
    EXPECT_TRUE(walk().isPaused());
    // The frame of the sixth climbed, then nothing moves any more.
    const float wonY = walk().hero()->getPositionY();
    EXPECT_FLOAT_EQ(walk().piece(1)->getPositionX(), groundX);
    frames(60);
    EXPECT_FLOAT_EQ(walk().piece(1)->getPositionX(), groundX);
    EXPECT_FLOAT_EQ(walk().hero()->getPositionY(), wonY);
    EXPECT_NE(figure("lihua", runningLayer()), nullptr);
}

TEST_F(GZWalkLayerTest, TheSixthLeadsToTheMushroomScene2Point2SecondsLater) {
    startWalking();
    walkUntilCurrent(1);
    walk().aimAt(walk().hero()->getPositionY());
    for (int i = 0; i < 6; ++i) {
        putOnHero(1, 0);
        frames(1);
    }
    ASSERT_EQ(walk().collected(), 6);
    const double won = now();
    frames(60 * 3);
    auto scenes = sceneEvents();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "GZMogu");
    EXPECT_EQ(scenes[0]["transition"], "tile_fade");
    EXPECT_NEAR(since(scenes[0]) + 1.0 / 60 - won, 2.2, 1.01 / 60);
}

// Missed mushrooms come back at new places each time their piece comes round.
TEST_F(GZWalkLayerTest, EachPieceComingInArmsItsMushroomsAgain) {
    startWalking();
    walk().aimAt(1000);  // out of the mushrooms' way, above them all
    for (int round = 0; round < 4; ++round) {
        const int p = (round + 1) % 2;
        walkUntilCurrent(p);
        SCOPED_TRACE(round);
        EXPECT_TRUE(walk().piece(p)->isVisible());
        EXPECT_NEAR(walk().piece(p)->getPositionX(), 960 - 8, 0.01);
        for (int k = 0; k < WalkSet::kMushroomsPerPiece; ++k) {
            ArmatureModel* mushroom = walk().mushroom(p, k);
            EXPECT_EQ(mushroom->getLive(), 1);
            EXPECT_TRUE(mushroom->isVisible());
            const float scale = mushroom->getScale();
            EXPECT_TRUE(std::abs(scale - 0.1f) < 1e-4 || std::abs(scale - 0.2f) < 1e-4 ||
                        std::abs(scale - 0.3f) < 1e-4);
            const float x0 = k == 0 ? 400 : 1200;
            EXPECT_GE(mushroom->getPositionX(), x0);
            EXPECT_LT(mushroom->getPositionX(), x0 + 200);
            EXPECT_GE(mushroom->getPositionY(), 100);
            EXPECT_LT(mushroom->getPositionY(), 390);
        }
        if (round == 0) {
            EXPECT_FALSE(walk().mushroom(0, 0)->getLive());  // piece 0 had none at first
        }
        walk().mushroom(p, 0)->setLive(0);
        walk().mushroom(p, 1)->setLive(0);
    }
    EXPECT_EQ(walk().collected(), 0);
}

// Taps alone, as a child plays: aim at the next mushroom coming and wait for it.
TEST_F(GZWalkLayerTest, TapsSteerTheHeroOntoSixMushrooms) {
    startWalking();
    // The walk outlives its scene's hand-over here, to be looked at afterwards.
    GZWalkLayer* walkLayer = layer();
    walkLayer->retain();
    WalkSet& walk = walkLayer->walkSet();
    for (int i = 0; i < 60 * 120 && sceneEvents().empty(); i += 10) {
        const int p = walk.currentPiece();
        const engine::Rect hero = walk.hero()->getBoundingBox();
        float nextX = 1e9f, nextY = 0;
        for (int k = 0; k < WalkSet::kMushroomsPerPiece; ++k) {
            ArmatureModel* m = walk.mushroom(p, k);
            engine::Vec2 at = walk.piece(p)->convertToWorldSpace(m->getPosition());
            if (m->getLive() && at.x > hero.minX() && at.x < nextX) {
                nextX = at.x;
                nextY = at.y;
            }
        }
        if (nextX < 1e9f) {
            // The hero walks at his feet's height; aim his middle at the mushroom.
            tap({700, nextY - (hero.midY() - walk.hero()->getPositionY())});
            frames(7);
        } else {
            frames(10);
        }
    }
    EXPECT_EQ(walk.collected(), 6);
    ASSERT_EQ(sceneEvents().size(), 1u);
    EXPECT_EQ(sceneEvents()[0]["name"], "GZMogu");
    walkLayer->release();
}

// The forest stays on screen through the page turn home: a mushroom reaching the hero then
// must not be picked up, or the sixth would send the child on to the mushroom scene.
TEST_F(GZWalkLayerTest, NothingIsPickedUpOnTheWayHome) {
    startWalking();
    walkUntilCurrent(1);
    walk().aimAt(walk().hero()->getPositionY());
    for (int i = 0; i < 5; ++i) {
        putOnHero(1, 0);
        frames(1);
    }
    ASSERT_EQ(walk().collected(), 5);
    // The layer is looked at through the turn, while the transition runs in its place.
    GZWalkLayer* walkLayer = layer();
    walkLayer->retain();
    WalkSet& leaving = walkLayer->walkSet();
    const engine::Rect hero = leaving.hero()->getBoundingBox();
    releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    clearEvents();
    for (int k = 0; k < WalkSet::kMushroomsPerPiece; ++k) {
        ArmatureModel* mushroom = leaving.mushroom(1, k);
        mushroom->setPosition(leaving.piece(1)->convertToNodeSpace({hero.midX(), hero.midY()}));
        mushroom->setLive(1);
    }
    advance(3);
    EXPECT_EQ(leaving.collected(), 5);
    for (const auto& e : events("audio")) EXPECT_NE(e.value("file", ""), "snd/get_item.mp3");
    EXPECT_TRUE(sceneEvents().empty()) << "asked for another scene after the chapter board";
    walkLayer->release();
}

TEST_F(GZWalkLayerTest, HomeButtonAndBackKeyTakeTheStandardWayHome) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key);
        host->clear();
        startWalking();
        ASSERT_FALSE(findTag(102, runningLayer())->isVisible());
        if (key) {
            releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        } else {
            tapNode(findTag(103, runningLayer()));
        }
        ASSERT_EQ(sceneEvents().size(), 1u);
        EXPECT_EQ(sceneEvents()[0]["name"], "NoticeLayer");
        EXPECT_EQ(sceneEvents()[0]["transition"], "page_turn_backward");
        EXPECT_EQ(adCodes(), (std::vector<int>{1001, 1}));
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
