// Story figures on the virtual clock: spoken lines and their timers, registration once per
// run, the animation helpers, and silence once the figure's scene starts to leave.
#include <gtest/gtest.h>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundDuration.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/transitions/TransitionPageTurn.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/ArmatureModel.h"
#include "testsupport/StageTest.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kLongLine = "snd/tips/t0.mp3";

// Every figure is made through figure(), so it sits on the stage and is updated as the stage's
// frames run.
class ArmatureModelTest : public gametest::StageTest {
protected:
    // A null from create passes straight through without addChild, so a test that is unsure of its
    // index can still assert on the result.
    ArmatureModel* figure(int index) {
        ArmatureModel* made = ArmatureModel::create(index);
        if (made) stage->addChild(made);
        return made;
    }

    // Spoken lines go out on the background channel, so a line shows up here as a bg_play event. A
    // tune started earlier in the test can count too, which is why the first test clears the
    // events before it talks.
    std::vector<nlohmann::json> backgroundPlays() const {
        std::vector<nlohmann::json> plays;
        for (const auto& e : events("audio"))
            if (e.value("op", "") == "bg_play") plays.push_back(e);
        return plays;
    }
};

TEST_F(ArmatureModelTest, TalkStartsTheLineAfterTheDelayAndFreezesAfterTheDuration) {
    // The line must outlast the whole test. It starts at 0.5 and the last check comes at 4.0, when
    // 3.5 s of it have played, so the freeze at 3.5 can only come from the duration passed to
    // talk, not from the sound running out.
    ASSERT_GT(engine::SoundDuration::instance().secondsOf(kLongLine), 4.0);
    // With the music switch off, a line that still plays shows that speech does not obey this
    // switch.
    GameData::sharedGameData()->setBackGroundMusic(false);
    SoundManager::sharedSoundManager()->playBackgroundMusic("snd/home.mp3", true);
    // Drops anything the tune recorded, so the plays counted below belong to the line alone.
    clearEvents();
    ArmatureModel* rex = figure(3);
    ASSERT_NE(rex, nullptr);
    rex->stopAndPlay("stand");

    rex->talk(kLongLine, 0.5f, 3);
    advance(0.45);
    EXPECT_TRUE(backgroundPlays().empty());
    EXPECT_EQ(rex->animationName(), "stand");

    advance(0.05);
    auto plays = backgroundPlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["file"], kLongLine);
    EXPECT_EQ(plays[0]["loop"], false);
    // Timers fire on frame steps, so the start may miss 0.5 by about a frame; the tolerance allows
    // one and a half.
    EXPECT_NEAR(since(plays[0]), 0.5, 1.5 * kFrame);
    EXPECT_EQ(rex->animationName(), "talk1");

    // The clock now stands at 3.45, just short of the end at 0.5 + 3 = 3.5; the next step reaches
    // it.
    advance(2.95);
    EXPECT_EQ(rex->animationName(), "talk1");
    advance(0.05);
    EXPECT_EQ(rex->animationName(), "");
    // An empty name alone would not prove the figure is still, so the frame number is read now and
    // compared half a second later.
    float pose = rex->getAnimation()->currentFrame();
    advance(0.5);
    EXPECT_EQ(rex->getAnimation()->currentFrame(), pose);
    // Music switched off, earlier tune replaced: the line is what the channel plays, on.
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(backgroundPlays().size(), 1u);
}

TEST_F(ArmatureModelTest, ASecondTalkBeforeTheLineStartsReplacesIt) {
    ArmatureModel* rex = figure(3);
    rex->talk("snd/tips/t1.mp3", 1, 2);
    advance(0.2);
    // Spoken at 0.2 with a delay of 0.5, so it is due at 0.7. The replaced line was due at 1.0,
    // and the 3 s that follow run well past that, so a single play proves its timer is gone.
    rex->talk(kLongLine, 0.5f, 1);
    advance(3);
    auto plays = backgroundPlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["file"], kLongLine);
    EXPECT_NEAR(since(plays[0]), 0.7, 1.5 * kFrame);
    // The duration of the latest talk stays readable after that talk has ended at about 1.7.
    EXPECT_EQ(rex->getTalkDuration(), 1);
}

TEST_F(ArmatureModelTest, ALineStartedDuringAnotherStopsAfterItsOwnDuration) {
    ArmatureModel* rex = figure(3);
    rex->talk("snd/tips/t1.mp3", 0, 1);
    advance(0.5);
    // This line runs from 0.5 to 2.5, while the first would have ended at 1.0. The checks at 1.5
    // and 2.6 fall on either side of the new end, so a stop timer left over from the first line
    // would fail the earlier one.
    rex->talk(kLongLine, 0, 2);
    advance(1);
    // The first line's end would have fallen here.
    EXPECT_EQ(rex->animationName(), "talk1");
    advance(1.1);
    EXPECT_EQ(rex->animationName(), "");
}

TEST_F(ArmatureModelTest, FiguresOfOneIndexRegisterOnceAndAnimateIndependently) {
    ArmatureModel* first = figure(3);
    ArmatureModel* second = figure(3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getIndex(), 3);
    EXPECT_EQ(first->getArmatureName(), "T-Rex");
    EXPECT_EQ(first->getLive(), 0);
    first->stopAndPlay("walk");
    advance(0.5);
    // The second figure starts half a second later with another animation, so equal names or frame
    // numbers would mean that the two share playback state.
    second->stopAndPlay("think");
    advance(0.2);
    EXPECT_EQ(first->animationName(), "walk");
    EXPECT_EQ(second->animationName(), "think");
    EXPECT_NE(first->getAnimation()->currentFrame(), second->getAnimation()->currentFrame());

    // Registered for the run: the table figure does not ask the data manager again, the
    // free name does.
    engine::ArmatureDataManager::getInstance()->removeAll();
    EXPECT_EQ(ArmatureModel::create(3), nullptr);
    ArmatureModel* byName = ArmatureModel::create("T-Rex");
    ASSERT_NE(byName, nullptr);
    // A figure made by its free name has no place in the table, even when the table knows the same
    // name, and reports -1.
    EXPECT_EQ(byName->getIndex(), -1);
    // Works again because creating by name has just put the data back; the table path itself still
    // loads nothing.
    EXPECT_NE(ArmatureModel::create(3), nullptr);
}

TEST_F(ArmatureModelTest, IndicesWithoutAFigureGiveNothing) {
    EXPECT_EQ(ArmatureModel::create(14), nullptr);
    EXPECT_EQ(ArmatureModel::create(-1), nullptr);
    EXPECT_EQ(ArmatureModel::create("nobody"), nullptr);
}

TEST_F(ArmatureModelTest, StopAndPlayUsesTheExportedLoopAndStopTalkHoldsThePose) {
    ArmatureModel* fireworks = figure(11);
    ArmatureModel* rex = figure(3);
    fireworks->stopAndPlay("go");  // 2.25 s, once
    rex->stopAndPlay("happy");     // 0.67 s, for ever
    // 2.5 s lies past the single 2.25 s run of the fireworks and well into the fourth round of the
    // 0.67 s loop, so one must be complete while the other still plays.
    advance(2.5);
    EXPECT_TRUE(fireworks->getAnimation()->isComplete());
    EXPECT_TRUE(rex->getAnimation()->isPlaying());

    rex->stopAndPlay("walk");
    EXPECT_EQ(rex->animationName(), "walk");
    advance(0.3);
    rex->stopTalk();
    // Read before another frame runs, so even one more animation step after stopTalk would show as
    // a difference.
    float pose = rex->getAnimation()->currentFrame();
    advance(0.5);
    EXPECT_FALSE(rex->getAnimation()->isPlaying());
    EXPECT_EQ(rex->getAnimation()->currentFrame(), pose);
}

TEST_F(ArmatureModelTest, APendingLineDiesWhenTheSceneStartsToLeave) {
    ArmatureModel* rex = figure(3);
    rex->talk(kLongLine, 0.5f, 3);
    advance(0.2);
    // The scene is replaced at 0.2, before the line is due at 0.5. The turn lasts 0.8 s, so the
    // check at 0.7 comes after the due time but still inside the transition.
    engine::Director::getInstance()->replaceScene(
        engine::TransitionPageTurn::create(0.8f, engine::Scene::create(), true));
    // The outgoing scene is still drawn and updated through the turn, but stays silent.
    advance(0.5);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition());
    settle();
    EXPECT_TRUE(backgroundPlays().empty());
}

TEST_F(ArmatureModelTest, CycleRestsThenAnimatesForEverInTicks) {
    ArmatureModel* rex = figure(3);
    rex->stopAndPlay("walk");
    // Both times count from the start of a round: rest until 0.3, animate until 0.5, then begin
    // again. The call also ends the running walk at once, hence the empty name before any time has
    // passed.
    rex->schedualPlay("happy", 0.3f, 0.5f);
    EXPECT_EQ(rex->animationName(), "");
    // Ticks at 0.1, 0.2, ...: rest until 0.3, animate until 0.5, then again from 0.8.
    struct Step {
        double at;
        const char* shows;
    };
    double t = 0;
    // The samples lie halfway between ticks, 0.05 from the nearest, so a timer that lands a frame
    // early or late does not change the result.
    for (Step s : {Step{0.25, ""}, Step{0.35, "happy"}, Step{0.45, "happy"}, Step{0.55, ""},
                   Step{0.75, ""}, Step{0.85, "happy"}, Step{1.05, ""}}) {
        // Steps are given as absolute times, so only the distance from the previous one is
        // advanced.
        advance(s.at - t);
        t = s.at;
        EXPECT_EQ(rex->animationName(), s.shows) << "at " << s.at;
    }

    // Resting again; a cleared clock starts the animation on the next tick.
    rex->clickClear();
    // The clock reaches 1.15, past the tick at 1.1. Without clickClear the round begun at 1.0
    // would rest until 1.3.
    advance(0.1);
    EXPECT_EQ(rex->animationName(), "happy");
    rex->stopAll();
    advance(1);
    EXPECT_EQ(rex->animationName(), "");
}

TEST_F(ArmatureModelTest, PlayAndGoIdlePlaysTheIdleMemberAfterTheTime) {
    ArmatureModel* rex = figure(3);
    rex->playAndGoIdle("happy", 0.5f);
    advance(0.4);
    EXPECT_EQ(rex->animationName(), "happy");
    // The idle member is never set: the figure stops.
    advance(0.2);
    EXPECT_EQ(rex->animationName(), "");
}

TEST_F(ArmatureModelTest, GoFlyKeepsItsValuesAndMirrorsForModeThree) {
    ArmatureModel* rex = figure(3);
    // A scale other than 1 shows that mirroring flips the sign and keeps the size.
    rex->setScale(0.8f);
    rex->goFly({100, 200}, 1, 2, 2);
    EXPECT_EQ(rex->getFlyMode(), 2);
    EXPECT_FLOAT_EQ(rex->getScaleX(), 0.8f);
    rex->goFly({300, 50}, 1, 2, 3);
    // Mode 3 is not stored as such: it flips the figure horizontally and then counts as mode 1, so
    // code that reads the mode back sees 1.
    EXPECT_EQ(rex->getFlyMode(), 1);
    EXPECT_FLOAT_EQ(rex->getScaleX(), -0.8f);
    EXPECT_EQ(rex->getFlyTarget(), (engine::Vec2{300, 50}));
    // The flight runs under this schedule key, so the text here must match the one the figure
    // registers with.
    EXPECT_TRUE(rex->isScheduled("ArmatureModel::sFly"));
}

}  // namespace
