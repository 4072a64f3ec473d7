#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/tests/DirectorFixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::DirectorTest {};

TEST_F(ParticleSystemTest, BurstRemovesItselfWhenItsLastParticleDies) {
    Scene* scene = startScene();
    int destroyed = 0;
    auto* flower = new testing::Watched<ParticleFlower>();
    ASSERT_TRUE(flower->init());
    flower->destroyed = &destroyed;
    flower->autorelease();
    flower->setDuration(1);
    flower->setLife(0.5f);
    flower->setLifeVar(0);
    flower->setAutoRemoveOnFinish(true);
    scene->addChild(flower, 10);

    frames(30);
    EXPECT_GT(flower->getParticleCount(), 0u);
    EXPECT_TRUE(flower->isActive());
    frames(30);  // 1 s: emission ends, the particles live on
    EXPECT_FALSE(flower->isActive());
    EXPECT_EQ(destroyed, 0);
    frames(32);  // the last petals, born just before 1 s, die half a second later
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, SnowFallsAndEndlessEmittersStay) {
    Scene* scene = startScene();
    ParticleSnow* snow = ParticleSnow::create();
    snow->setTotalParticles(60);
    snow->setLife(3);
    snow->setLifeVar(1);
    snow->setGravity({0, -10});
    snow->setSpeed(130);
    snow->setSpeedVar(30);
    snow->setEmissionRate(20);
    snow->setAutoRemoveOnFinish(true);
    scene->addChild(snow);
    frames(60);
    EXPECT_NEAR(snow->getParticleCount(), 20u, 2u);
    frames(600);
    EXPECT_LE(snow->getParticleCount(), 60u);  // never more than its storage
    EXPECT_EQ(snow->getParent(), scene);       // no duration: it snows on
}

}  // namespace
}  // namespace engine
