// The rewards every scene shares: sparkle bursts, fireworks with applause, snow and floating
// scores, on the virtual clock, with and without the sound flag.
#include <set>

#include <gtest/gtest.h>

#include "engine/armature/Armature.h"
#include "engine/base/Clock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GameData.h"
#include "game/kit/FloatScore.h"
#include "testsupport/StageTest.h"

namespace {

constexpr const char* kStars = "comm/stars.ruvex";

class CelebrationEffectsTest : public gametest::StageTest {
protected:
    // Looks at direct children only and matches subclasses too. The pointers are borrowed: once an
    // effect removes itself they must not be used, so the tests ask again for a fresh list after
    // long advances.
    template <class T>
    std::vector<T*> childrenOf(engine::Node* node) const {
        std::vector<T*> found;
        for (engine::Node* child : node->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }

    // Effects are recorded as fx_play, apart from the bg_play of the music channel. The list keeps
    // the order of play and covers the time since the events were last cleared.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        for (const auto& e : events("audio"))
            if (e.value("op", "") == "fx_play") files.push_back(e.value("file", ""));
        return files;
    }
};

TEST_F(CelebrationEffectsTest, SparkleBurstsRunSideBySideAndLeaveWhenDone) {
    GameData::okParticle(stage, {100, 200}, kStars);
    // The half second between the bursts separates their ends: at 1.05 the first has passed its
    // one second of emission, while the second is only 0.55 old.
    advance(0.5);
    GameData::okParticle(stage, {300, 200}, kStars);
    auto bursts = childrenOf<engine::ParticleSystem>(stage);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->getLocalZOrder(), 10);
    EXPECT_EQ(bursts[0]->getPosition(), (engine::Vec2{100, 200}));
    ASSERT_NE(bursts[0]->getTexture(), nullptr);
    // Only the end of the name is compared, since the texture may carry a longer path than the one
    // passed in.
    EXPECT_TRUE(bursts[0]->textureName().ends_with(kStars)) << bursts[0]->textureName();
    EXPECT_GT(bursts[0]->getParticleCount(), 0u);
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{"comm/get_item.mp3", "comm/get_item.mp3"}));

    // Emits for one second, then lets its sparks die out and goes.
    advance(0.55);
    EXPECT_FALSE(bursts[0]->isActive());
    EXPECT_TRUE(bursts[1]->isActive());
    // An inactive system stays on the stage until its last spark has died, so the test waits
    // generously before it expects the bursts gone. The old pointers are not touched after this.
    advance(8);
    EXPECT_TRUE(childrenOf<engine::ParticleSystem>(stage).empty());
}

TEST_F(CelebrationEffectsTest, FireworksStayInTheMiddleAfterTheirAnimation) {
    GameData::showLihua(stage, {1136, 540});
    auto figures = childrenOf<engine::Armature>(stage);
    ASSERT_EQ(figures.size(), 1u);
    engine::Armature* fireworks = figures[0];
    EXPECT_EQ(fireworks->getArmatureName(), "lihua");
    EXPECT_EQ(fireworks->getLocalZOrder(), 1111);
    // The position is half the size passed in: 1136 / 2 = 568 and 540 / 2 = 270.
    EXPECT_EQ(fireworks->getPosition(), (engine::Vec2{568, 270}));
    EXPECT_EQ(fireworks->animationName(), "go");
    advance(3);
    EXPECT_TRUE(fireworks->getAnimation()->isComplete());
    // Unlike the particle effects, the figure does not remove itself at the end; it stays with the
    // parent it was added to.
    EXPECT_EQ(fireworks->getParent(), stage);
}

TEST_F(CelebrationEffectsTest, ApplauseIsOneOfFourAndTheSameWithinASecond) {
    std::set<std::string> heard;
    // The two calls in a round happen with no time between them and must agree. The advance at the
    // end moves the clock to the next second, where another file may be chosen.
    for (int second = 0; second < 12; ++second) {
        clearEvents();
        GameData::showLihua(stage, {960, 540});
        GameData::playHappySnd();
        auto played = effectsPlayed();
        ASSERT_EQ(played.size(), 2u);
        EXPECT_EQ(played[0], played[1]);
        heard.insert(played[0]);
        advance(1);
    }
    for (const std::string& file : heard)
        EXPECT_TRUE(file == "comm/applause1.mp3" || file == "comm/applause2.mp3" ||
                    file == "comm/applause3.mp3" || file == "comm/applause4.mp3")
            << file;
    // Twelve rounds need not bring up all four files, so the test asks for two, which is enough to
    // show that the choice varies.
    EXPECT_GE(heard.size(), 2u);
}

TEST_F(CelebrationEffectsTest, SoundFlagOffShowsTheEffectsSilently) {
    GameData::sharedGameData()->setSound(false);
    GameData::okParticle(stage, {100, 200}, kStars);
    GameData::showLihua(stage, {960, 540});
    EXPECT_EQ(childrenOf<engine::ParticleSystem>(stage).size(), 1u);
    EXPECT_EQ(childrenOf<engine::Armature>(stage).size(), 1u);
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(CelebrationEffectsTest, SnowFallsForFiveSecondsThenGoes) {
    GameData::showSnowParticle(stage, kStars);
    auto snow = childrenOf<engine::ParticleSystem>(stage);
    ASSERT_EQ(snow.size(), 1u);
    EXPECT_EQ(snow[0]->getLocalZOrder(), 210);
    // Sixty flakes at 20 a second means the system is full after three seconds, well within its
    // five seconds of emission.
    EXPECT_EQ(snow[0]->getTotalParticles(), 60u);
    EXPECT_FLOAT_EQ(snow[0]->getEmissionRate(), 20);
    EXPECT_EQ(snow[0]->getPosition(), (engine::Vec2{480, 510}));
    // 4.9 and 5.1 lie on either side of the five-second limit; the flakes already in the air then
    // get five more seconds to disappear.
    advance(4.9);
    EXPECT_TRUE(snow[0]->isActive());
    advance(0.2);
    EXPECT_FALSE(snow[0]->isActive());
    advance(5);
    EXPECT_TRUE(childrenOf<engine::ParticleSystem>(stage).empty());
}

TEST_F(CelebrationEffectsTest, FloatingScoresRiseFadeAndReturnToThePool) {
    engine::ImageView* board = engine::ImageView::create();
    stage->addChild(board);
    // The pool keeps at most one idle label here. It is reference counted, and adopt takes over
    // the reference that new created, so the test holds the only one of its own.
    auto scores = engine::RefPtr<FloatScore>::adopt(new FloatScore(board, 1));
    scores->putFloatScore("+10", {100, 100});
    scores->putFloatScore("+20", {200, 100}, 0, engine::Color3B{0, 0, 255}, 1);
    auto labels = childrenOf<engine::TextBMFont>(board);
    ASSERT_EQ(labels.size(), 2u);
    engine::TextBMFont* red = labels[0];
    EXPECT_EQ(red->getString(), "+10");
    EXPECT_EQ(red->getLocalZOrder(), 11);
    EXPECT_EQ(red->getColor(), (engine::Color3B{255, 0, 0}));

    frames(2);
    EXPECT_EQ(red->getOpacity(), 0);  // hidden through the delay
    advance(0.15);
    EXPECT_GT(red->getOpacity(), 200);
    advance(1.3);
    // From {100, 100} the label has risen 60 and drifted 10 to the right by now.
    EXPECT_NEAR(red->getPositionX(), 110, 0.5);
    EXPECT_NEAR(red->getPositionY(), 160, 0.5);
    EXPECT_GT(labels[1]->getOpacity(), 150);

    // The first is done and kept; the second finds the pool full and goes for good.
    advance(1.3);
    EXPECT_EQ(childrenOf<engine::TextBMFont>(board).size(), 1u);
    // The limit of 1 decides both ends: the first label to finish fills the pool, and the later
    // one finds it full, so the count is still 1 after that one has left the board.
    EXPECT_EQ(scores->idleLabels(), 1u);
    advance(1);
    EXPECT_TRUE(childrenOf<engine::TextBMFont>(board).empty());
    EXPECT_EQ(scores->idleLabels(), 1u);

    scores->putFloatScore("+30", {100, 100});
    EXPECT_EQ(scores->idleLabels(), 0u);
    ASSERT_EQ(childrenOf<engine::TextBMFont>(board).size(), 1u);
    // The same object comes back, not merely an equal one. Red has been off the board since it
    // finished, and the pool's hold on it is what keeps this pointer valid.
    EXPECT_EQ(childrenOf<engine::TextBMFont>(board)[0], red);
    EXPECT_EQ(red->getString(), "+30");
    // A reused label must not keep the drift and rise of its last flight.
    EXPECT_EQ(red->getPosition(), (engine::Vec2{100, 100}));

    // Let go of the pool while its label still floats: the label finishes safely.
    scores = nullptr;
    advance(3);
    EXPECT_TRUE(childrenOf<engine::TextBMFont>(board).empty());
}

}  // namespace
