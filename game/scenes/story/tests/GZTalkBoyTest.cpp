// The crying boy: the script to the phone, the height a first tap chooses, the hidden
// phone and the hand-over to the call.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/SpriteModel.h"
#include "game/kit/WalkSet.h"
#include "game/scenes/story/GZTalkBoy.h"
#include "testsupport/StoryTest.h"

namespace {

class GZTalkBoyTest : public gametest::StoryTest {
protected:
    // The cast is unchecked: call this only while a GZTalkBoy is the running layer, not after a
    // hand-over.
    GZTalkBoy* layer() { return static_cast<GZTalkBoy*>(runningLayer()); }
    engine::Node* phone() { return findTag(GZTalkBoy::kPhoneTag, runningLayer()); }
};

TEST_F(GZTalkBoyTest, TheBoyAnswersAndThePhoneShowsAt24Point1) {
    engine::Scene* scene = GZTalkBoy::createScene(0);
    EXPECT_EQ(adCodes(), std::vector<int>{1001});
    // The looped crying is requested by createScene, so it is looked for before play; the bg_stop
    // at 4.5 ends it.
    auto cry = find({0, "audio", "bg_play", "snd/gz/cry.mp3"});
    ASSERT_TRUE(cry.has_value());
    EXPECT_EQ((*cry)["loop"], true);
    play(scene);
    // The last frame before the phone shows: at 60 frames a second 24.1 s is frame 1446, and this
    // is 1445.
    runTo(24.1 - 1.0 / 60);
    EXPECT_FALSE(phone()->isVisible());
    runTo(24.1);
    EXPECT_TRUE(phone()->isVisible());
    expectTimeline({
        {4.5, "audio", "bg_stop"},
        {4.5, "audio", "fx_play", "snd/gz/didihow.wav"},
        {6.6, "audio", "fx_play", "snd/gz/diditalk.wav"},
        {20.6, "audio", "fx_play", "snd/gz/idea.wav"},
        {22.6, "audio", "fx_play", "snd/gz/genban/shangliang.wav"},
    });
    // The script ends without asking for a scene: the call waits for a press on the phone.
    EXPECT_TRUE(sceneEvents().empty());
}

TEST_F(GZTalkBoyTest, FiguresThroughTheScript) {
    play(GZTalkBoy::createScene(0));
    WalkSet& walk = layer()->walkSet();
    ArmatureModel* hero = walk.hero();
    engine::Node* boy = figure("boya");
    ASSERT_NE(boy, nullptr);
    EXPECT_EQ(boy->animationName(), "cry");
    EXPECT_FLOAT_EQ(boy->getScaleX(), -0.2f);
    EXPECT_EQ(boy->getPosition(), (engine::Vec2{640, 216}));
    // He starts beyond the left edge and covers 720 units to x 480 between 1.0 and 4.5.
    EXPECT_EQ(hero->getPosition(), (engine::Vec2{-240, 216}));
    EXPECT_EQ(hero->animationName(), "");
    // The phone is the hero's child, so its place and scale are in his space and it moves along
    // with him.
    EXPECT_EQ(phone()->getParent(), hero);
    EXPECT_EQ(phone()->getPosition(), (engine::Vec2{400, 530}));
    EXPECT_FLOAT_EQ(phone()->getScale(), 2.5f);
    EXPECT_EQ(phone()->getLocalZOrder(), 110);
    // The forest stands still, and its counter keeps its colours.
    for (int j = 0; j < WalkSet::kIcons; ++j)
        EXPECT_EQ(walk.icon(j)->getColor(), engine::Color3B::WHITE);
    // Kept to compare at 25.2, after the hero's walk: he crosses the screen while the ground stays
    // put.
    const float groundX = walk.piece(0)->getPositionX();
    runTo(1.0 - 1.0 / 60);
    EXPECT_EQ(hero->animationName(), "");
    runTo(1.0);
    EXPECT_EQ(hero->animationName(), "walk");
    EXPECT_EQ(walk.sidekick()->animationName(), "walk");
    runTo(4.5);
    EXPECT_EQ(hero->getPosition(), (engine::Vec2{480, 216}));
    EXPECT_EQ(hero->animationName(), "talk2");
    runTo(6.6);
    EXPECT_FLOAT_EQ(boy->getScaleX(), 0.2f);  // he turns to answer
    EXPECT_EQ(boy->animationName(), "crytalk");
    EXPECT_EQ(hero->animationName(), "walk");
    runTo(20.6);
    EXPECT_EQ(hero->animationName(), "talk2");
    runTo(22.6);
    EXPECT_EQ(hero->animationName(), "walk");
    EXPECT_EQ(walk.sidekick()->animationName(), "talk2");
    runTo(24.1);
    EXPECT_EQ(walk.sidekick()->animationName(), "walk");
    // The phone has swung from the start, 30 degrees out and back every 1.8 s.
    runTo(24.3);
    // 24.3 s is 13.5 swings of 1.8 s, the far point at 30 degrees; 25.2 s is 14 whole swings, back
    // at 0. A swing begun only when the phone shows would not be there at these times.
    EXPECT_NEAR(phone()->getRotation(), 30, 0.5);
    runTo(25.2);
    EXPECT_NEAR(phone()->getRotation(), 0, 0.5);
    EXPECT_FLOAT_EQ(walk.piece(0)->getPositionX(), groundX);
    EXPECT_FALSE(walk.mushroom(0, 0)->isVisible());
    EXPECT_EQ(walk.collected(), 0);
}

// The walk's end point is taken when it starts: a tap in the first second chooses the
// height he walks in at; later taps change nothing.
TEST_F(GZTalkBoyTest, OnlyATapBeforeTheWalkChoosesTheHeight) {
    struct Case {
        double tapAt;
        float tapY;
        float standsAt;
    };
    // The walk starts at 1.0: the tap at 0.5 sets its height to 300, while those at 2.0, during
    // it, and at 10, long after, leave him at 216.
    const Case cases[] = {{0.5, 300, 300}, {2.0, 300, 216}, {10, 100, 216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapAt);
        play(GZTalkBoy::createScene(0));
        runTo(c.tapAt);
        tap({700, c.tapY});
        // Far beyond the last tap, so a late change of height would show too; x is 480 in each
        // case.
        runTo(30);
        EXPECT_EQ(layer()->walkSet().hero()->getPosition(), (engine::Vec2{480, c.standsAt}));
        engine::Director::getInstance()->reset();
    }
}

TEST_F(GZTalkBoyTest, ThePhoneCannotBePressedBeforeItShowsThenLeadsToTheCall) {
    play(GZTalkBoy::createScene(0));
    runTo(23);
    // The hidden phone already has its place on the hero, so this tap lands where it will show and
    // tests that being hidden blocks it.
    engine::Vec2 at = centreOf(phone());
    tap(at);
    EXPECT_TRUE(sceneEvents().empty());
    runTo(24.5);
    // The centre is worked out anew, as the phone has gone on swinging since the first tap.
    tap(centreOf(phone()));
    // Stops the test here if no scene was asked for, before the list is indexed.
    ASSERT_EQ(sceneEvents().size(), 1u);
    EXPECT_EQ(sceneEvents()[0]["name"], "CallLayer");
    EXPECT_EQ(sceneEvents()[0]["transition"], "tile_fade");
    EXPECT_TRUE(logged("GZTalkBoy>>>>>>>>>>>>>>>>>> click"));
}

}  // namespace
