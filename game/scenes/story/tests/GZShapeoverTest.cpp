// The shape outro walk: checkpoint 3 first, its lines, the height a tap chooses and the
// walk off towards the river.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "game/kit/ArmatureModel.h"
#include "game/kit/SpriteModel.h"
#include "game/kit/WalkSet.h"
#include "game/scenes/story/GZShapeover.h"
#include "testsupport/StoryTest.h"

namespace {

class GZShapeoverTest : public gametest::StoryTest {
protected:
    GZShapeover* layer() { return static_cast<GZShapeover*>(runningLayer()); }
};

TEST_F(GZShapeoverTest, LinesThenTheWalkOffAndTheRiverAt8Point8) {
    engine::Scene* scene = GZShapeover::createScene(0);
    EXPECT_EQ(storedCheckpoint(), 3);
    EXPECT_EQ(adCodes(), std::vector<int>{1001});
    play(scene);
    ArmatureModel* hero = layer()->walkSet().hero();
    engine::Node* boy = figure("boya");
    EXPECT_EQ(hero->getPosition(), (engine::Vec2{480, 216}));
    EXPECT_EQ(boy->getPosition(), (engine::Vec2{640, 216}));
    // All six mushrooms were found in the forest: the counter shows them in their colours.
    for (int j = 0; j < WalkSet::kIcons; ++j)
        EXPECT_EQ(layer()->walkSet().icon(j)->getColor(), engine::Color3B::WHITE);
    runTo(5.3 - 1.0 / 60);
    EXPECT_EQ(hero->animationName(), "");  // his line's time is up: he holds his pose
    EXPECT_EQ(boy->getPosition(), (engine::Vec2{640, 216}));
    runTo(5.3);
    EXPECT_EQ(hero->animationName(), "walk");
    EXPECT_EQ(boy->animationName(), "walk");
    runTo(8.8);
    expectTimeline({
        {0.1, "audio", "bg_play", "snd/shape/gofind.wav"},
        {2.5, "audio", "bg_play", "snd/shape/itsgood.wav"},
        {8.8, "scene", "GZRiverLayer"},
    });
    // The hero's walk ends the scene; the boy's last step falls in the hand-over's frame.
    EXPECT_NEAR(hero->getPositionX(), 960 + 200, 0.01);
    EXPECT_NEAR(boy->getPositionX(), 960 + 350, (350 + 960 - 640) / 3.5 / 60 + 0.01);
    // The walk's end hands over to the river crossing.
    ASSERT_EQ(sceneEvents().size(), 1u);
    EXPECT_EQ(sceneEvents()[0]["name"], "GZRiverLayer");
    EXPECT_EQ(sceneEvents()[0]["transition"], "tile_fade");
}

TEST_F(GZShapeoverTest, ATapBeforeTheWalkChoosesTheHeightForBoth) {
    play(GZShapeover::createScene(0));
    runTo(3);
    tap({700, 300});
    runTo(5.0);
    EXPECT_FLOAT_EQ(layer()->walkSet().hero()->getPositionY(), 216);  // the forest stands still
    runTo(8.8);
    EXPECT_NEAR(layer()->walkSet().hero()->getPositionY(), 300, 0.01);
    EXPECT_NEAR(figure("boya")->getPositionY(), 300, 0.5);
}

}  // namespace
