// The frame's layout helpers on real screens of different widths.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"
#include "testsupport/HeadlessScreen.h"

namespace {

class GameDataLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }
};

TEST_F(GameDataLayoutTest, AddNodeXCentresA960WideLayout) {
    struct Case {
        int frameW, frameH;
        float expectedX;
    };
    // At a fixed height of 540 the visible width is the frame's aspect times 540.
    for (Case c : {Case{1136, 540, 88}, Case{720, 540, -120}, Case{960, 540, 0}}) {
        testsupport::useHeadlessScreen(c.frameW, c.frameH);
        engine::Node* root = engine::Node::create();
        root->setPosition(0, 25);
        GameData::AddNodeX(root, 0.5f);
        EXPECT_FLOAT_EQ(root->getPositionX(), c.expectedX) << c.frameW;
        EXPECT_FLOAT_EQ(root->getPositionY(), 25);
    }
}

TEST_F(GameDataLayoutTest, DoScaleSwingsBetweenTheScaleAndItsFactorEvery18Seconds) {
    testsupport::useHeadlessScreen(960, 540);
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* button = engine::Node::create();
    button->setScale(0.7f);
    scene->addChild(button);
    d->runWithScene(scene);
    d->runFrame(false);

    GameData::DoScale(button, 1.1f);
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) d->runFrame(false);
    };
    run(54);  // 0.9 s: at the top of the swing
    EXPECT_NEAR(button->getScale(), 0.77f, 1e-3);
    run(54);  // back down
    EXPECT_NEAR(button->getScale(), 0.7f, 1e-3);
    run(27);  // half-way up the second cycle
    EXPECT_NEAR(button->getScale(), 0.735f, 2e-3);
    run(27);
    EXPECT_NEAR(button->getScale(), 0.77f, 1e-3);
}

}  // namespace
