// The cut-scenes of the story's second half on the virtual clock: each one's script as a
// table of times and what happens then, its checkpoint, ad codes and hand-over; and going
// home at the last moment leaving nothing of the scene to hand over afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "game/kit/LayoutTags.h"
#include "testsupport/StoryTest.h"

namespace {

using gametest::Cue;

struct Script {
    const char* scene;
    int checkpoint;  // -1: the scene leaves it as it was
    int flushes;     // writes of the settings store while it is built
    double length;
    std::vector<Cue> moments;
};

const std::vector<Script>& scripts() {
    static const std::vector<Script> all = {
        {"GZRiverOver",
         4,
         2,
         10.4,
         {{2.1, "audio", "bg_play", "snd/gz/river/goon.wav"},
          {10.4, "scene", "GZKeyLayer", "tile_fade"}}},
        {"GZKeyOver",
         5,
         1,
         6.3,
         {{2.1, "audio", "bg_play", "snd/gz/key/genban_right.wav"},
          {4.0, "audio", "bg_play", "snd/gz/key/goon.wav"},
          {6.3, "scene", "GZFishStart", "tile_fade"}}},
        {"GZFishStart",
         -1,
         1,
         19.7,
         {{4.1, "audio", "bg_play", "snd/gz/ttl/h_ask.wav"},
          {9.5, "audio", "bg_play", "snd/gz/ttl/r_askhelp.wav"},
          {16.6, "audio", "bg_play", "snd/gz/ttl/h_ttl.wav"},
          {19.7, "audio", "bg_stop"},
          {19.7, "scene", "GZTuoFishLayer", "tile_fade"}}},
        {"GZFishOver",
         6,
         1,
         20.5,
         {{0.6, "audio", "bg_play", "snd/gz/ttl/r_find.wav"},
          {16.3, "audio", "bg_play", "snd/gz/ttl/h_gohome.wav"},
          {20.5, "audio", "bg_stop"},
          {20.5, "scene", "GZFindgz", "tile_fade"}}},
        {"GZFindgz",
         -1,
         1,
         33.8,
         {{8.0, "audio", "bg_stop"},
          {8.1, "audio", "bg_play", "snd/gz/find/thanks.wav"},
          {17.1, "audio", "bg_play", "snd/gz/find/h_welcome.wav"},
          {25.8, "audio", "bg_play", "snd/gz/find/genban_task.wav"},
          {29.2, "audio", "bg_play", "snd/gz/find/h_gohome.wav"},
          {33.8, "scene", "GZTaskOver", "page_turn_forward"}}},
        {"GZTaskOver",
         0,
         1,
         13.5,
         {{0.1, "audio", "bg_play", "snd/gz/over/cunz_guli.wav"},
          {4.8, "audio", "bg_play", "snd/gz/over/hero_tks.wav"},
          {13.5, "scene", "NoticeLayer", "page_turn_backward"}}},
    };
    return all;
}

using CutSceneTimelineTest = gametest::StoryTest;

TEST_F(CutSceneTimelineTest, EveryScriptKeepsItsTimesCheckpointAdCodeAndHandOver) {
    for (const Script& script : scripts()) {
        SCOPED_TRACE(script.scene);
        GameData::sharedGameData()->setGzTaskIdx(3);
        host->clear();
        startNamed(script.scene);
        EXPECT_EQ(adCodes(), std::vector<int>{1001});
        EXPECT_EQ(storedCheckpoint(), script.checkpoint < 0 ? 3 : script.checkpoint);
        int flushes = 0;
        for (const auto& e : built) flushes += e.value("ev", "") == "settings";
        EXPECT_EQ(flushes, script.flushes);
        // Whatever the last scene left sounding stops first.
        std::vector<std::string> audio = builtAudio();
        ASSERT_GE(audio.size(), 2u);
        EXPECT_EQ(audio[0], "fx_stop_all ");
        EXPECT_EQ(audio[1], "bg_stop ");

        runTo(script.length - 0.1);
        EXPECT_TRUE(sceneEvents().empty()) << "handed over early";
        runTo(script.length + 0.1);
        // In order: a later cue is looked for from the one before.
        double from = 0;
        for (const Cue& cue : script.moments) {
            SCOPED_TRACE(std::string(cue.what) + " " + cue.detail);
            std::optional<nlohmann::json> e = find(cue, from);
            ASSERT_TRUE(e.has_value());
            EXPECT_NEAR(at(*e), cue.t, 1.5 / 60);
            from = at(*e);
        }
        EXPECT_EQ(handOvers().size(), 1u);
        settle();
        engine::Director::getInstance()->reset();
        clearEvents();
    }
}

TEST_F(CutSceneTimelineTest, GoingHomeJustBeforeTheHandOverLeavesNothingToHandOverLater) {
    for (const Script& script : scripts()) {
        if (std::string(script.scene) == "GZTaskOver") continue;  // its end is the way home
        SCOPED_TRACE(script.scene);
        host->clear();
        startNamed(script.scene);
        runTo(script.length - 0.3);
        releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        advance(3);
        EXPECT_EQ(handOvers(), std::vector<std::string>{"NoticeLayer/page_turn_backward"});
        EXPECT_EQ(adCodes(), (std::vector<int>{1001, 1}));
        engine::Director::getInstance()->reset();
        clearEvents();
    }
}

// The figures' poses and places at the moments the scripts move them. A place is taken
// from a marker of the stage: its position plus (dx, dy), or, off right, x = the visible
// width + 200.
TEST_F(CutSceneTimelineTest, TheFiguresTakeTheirPosesAndPlacesWhenTheScriptSays) {
    struct Place {
        int marker = 0;  // 0: the place is not looked at
        float dx = 0;
        float dy = 0;
        bool offRight = false;
    };
    struct Pose {
        const char* scene;
        double t;
        const char* armature;
        const char* animation;
        Place at = {};
    };
    const Pose poses[] = {
        {"GZRiverOver", 2.0, "T-Rex", "walk", {30, 100}},
        {"GZRiverOver", 2.15, "T-Rex", "talk1"},
        {"GZRiverOver", 4.9, "T-Rex", "walk", {30, 100}},
        {"GZRiverOver", 10.4, "T-Rex", "walk", {30, 0, 0, true}},
        {"GZKeyOver", 2.15, "helonga", "talk1"},
        {"GZKeyOver", 4.15, "helonga", ""},
        {"GZKeyOver", 4.05, "T-Rex", "talk1", {30, 100}},
        {"GZFishStart", 4.0, "T-Rex", "walk", {30, 100}},
        {"GZFishStart", 9.55, "wrabbita", "talk1", {31}},
        {"GZFishOver", 18.35, "T-Rex", "happy", {30, 100}},
        {"GZFishOver", 18.35, "helonga", "happyjump"},
        {"GZFishOver", 18.35, "boya", "runhug"},
        {"GZFindgz", 3.0, "boya", "hug", {32, -80}},
        {"GZFindgz", 3.0, "boyb", "hug", {32}},
        {"GZFindgz", 3.0, "T-Rex", "walk", {30}},
        {"GZFindgz", 8.05, "boya", "talk1"},
        {"GZFindgz", 8.05, "boyb", "talk1"},
        {"GZFindgz", 17.05, "boyb", ""},  // youAWelcome stops it; it stays still
        {"GZFindgz", 33.7, "boyb", ""},
        {"GZFindgz", 33.8, "boya", "bye"},
        {"GZFindgz", 33.8, "boyb", "bye"},
        {"GZTaskOver", 0.15, "maiasaurusa", "talk1"},
        {"GZTaskOver", 4.85, "T-Rex", "talk1", {30, 100}},
        {"GZTaskOver", 4.95, "maiasaurusa", ""},  // the chief's talk time is over
    };
    for (const Pose& p : poses) {
        SCOPED_TRACE(std::string(p.scene) + " " + p.armature + " at " + std::to_string(p.t));
        startNamed(p.scene);
        engine::Node* layer = runningLayer();
        engine::Node* stage = findTag(layouttag::kBackdrop, layer);
        runTo(p.t);
        engine::Node* figure = this->figure(p.armature, layer);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->animationName(), p.animation);
        if (p.at.marker) {
            engine::Vec2 m = findTag(p.at.marker, stage)->getPosition();
            float x = p.at.offRight ? engine::Director::getInstance()->getVisibleSize().width + 200
                                    : m.x + p.at.dx;
            EXPECT_NEAR(figure->getPositionX(), x, 0.01);
            EXPECT_NEAR(figure->getPositionY(), m.y + p.at.dy, 0.01);
        }
        engine::Director::getInstance()->reset();
        clearEvents();
    }
}

// The outgoing scene stays on screen through the 0.8 s page turn home: none of its steps may
// run meanwhile, be it a timer of the scene, a figure's line still waiting or a walk's end.
TEST_F(CutSceneTimelineTest, GoingHomeJustBeforeAStepLeavesThatStepUnplayed) {
    struct Case {
        const char* scene;
        double leaveAt;
        const char* step;
    };
    const Case cases[] = {
        {"GZRiverOver", 1.95, "toShoe"},
        {"GZRiverOver", 2.05, "the hero's line"},
        {"GZRiverOver", 4.85, "HeroWalk"},
        {"GZKeyOver", 3.95, "the hero's line"},
        {"GZFishStart", 9.45, "the rabbit's plea"},
        {"GZFishStart", 16.45, "receiveASK"},
        {"GZFishOver", 0.45, "finishTask"},
        {"GZFishOver", 16.25, "the hero's line"},
        {"GZFindgz", 2.95, "Hug"},
        {"GZFindgz", 7.95, "HugOver"},
        {"GZFindgz", 25.75, "the sidekick's line"},
        {"GZFindgz", 33.75, "Leave"},
        {"GZTaskOver", 4.75, "the hero's line"},
        {"GZTaskOver", 8.45, "finishTask"},
        {"GZRiverLayer", 1.95, "WalkOver"},
        {"GZKeyLayer", 4.95, "WalkOver"},
        {"GZKeyLayer", 7.65, "the giraffe's question"},
        {"GZKeyLayer", 16.65, "heroAnser"},
        {"GZKeyLayer", 19.65, "gameStart"},
    };
    bool byKey = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " before " + c.step);
        byKey = !byKey;
        startNamed(c.scene);
        runTo(c.leaveAt);
        clearEvents();
        if (byKey) {
            releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        } else {
            tapNode(findTag(103, runningLayer()));
        }
        advance(3);
        EXPECT_EQ(handOvers(), std::vector<std::string>{"NoticeLayer/page_turn_backward"});
        for (const char* op : {"bg_play", "fx_play"})
            for (const auto& e : audio(op))
                EXPECT_EQ(e.value("file", ""), "snd/notice.mp3") << op << " after leaving";
        engine::Director::getInstance()->reset();
        clearEvents();
    }
}

TEST_F(CutSceneTimelineTest, OnlyTheBackKeyGoesHome) {
    for (const Script& script : scripts()) {
        SCOPED_TRACE(script.scene);
        startNamed(script.scene);
        releaseKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
        advance(0.5);
        EXPECT_TRUE(sceneEvents().empty());
        releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        EXPECT_EQ(handOvers(), std::vector<std::string>{"NoticeLayer/page_turn_backward"});
        engine::Director::getInstance()->reset();
        clearEvents();
    }
}

// On a 20:9 screen (1200 wide) every layout is centred 120 to the right, except the river
// outro's, which stays where its file puts it; the corner buttons and mushrooms follow the
// screen either way, and the hero walks off past the screen's right edge.
TEST_F(CutSceneTimelineTest, OnAWideScreenTheRiverOutroAloneIsNotCentred) {
    useScreen(1200);
    for (const Script& script : scripts()) {
        SCOPED_TRACE(script.scene);
        startNamed(script.scene);
        engine::Node* stage = findTag(layouttag::kBackdrop, runningLayer());
        ASSERT_NE(stage, nullptr);
        float expected = std::string(script.scene) == "GZRiverOver" ? 0 : 120;
        EXPECT_FLOAT_EQ(stage->getParent()->getPositionX(), expected);
        EXPECT_EQ(findTag(103, runningLayer())->getPosition(), (engine::Vec2{30, 510}));
        engine::Director::getInstance()->reset();
    }
    startNamed("GZRiverOver");
    runTo(10.3);
    engine::Node* hero = figure("T-Rex");
    EXPECT_GT(hero->getParent()->convertToWorldSpace(hero->getPosition()).x, 1200);
}

TEST_F(CutSceneTimelineTest, ThePrincessFoundApplauseIsCutTheCheerAndTuneAreHeard) {
    startNamed("GZFindgz");
    std::vector<std::string> audio = builtAudio();
    ASSERT_GE(audio.size(), 3u);
    auto applause = std::find_if(audio.begin(), audio.end(), [](const std::string& a) {
        return a.rfind("fx_play comm/applause", 0) == 0;
    });
    ASSERT_NE(applause, audio.end());
    EXPECT_EQ(*(applause + 1), "fx_stop_all ");
    EXPECT_EQ(*(applause + 2), "fx_play snd/gz/over/jiejie.wav");
    EXPECT_EQ(audio.back(), "bg_play snd/gz/over/chongfeng.mp3");
    EXPECT_NE(figure("lihua"), nullptr);
}

TEST_F(CutSceneTimelineTest, TheStoryEndsWithTwoBurstsOnlyTheSecondOneHeardAndCheckpointZero) {
    GameData::sharedGameData()->setGzTaskIdx(6);
    startNamed("GZTaskOver");
    std::vector<std::string> audio = builtAudio();
    ASSERT_GE(audio.size(), 2u);
    EXPECT_EQ(audio[audio.size() - 2].rfind("fx_play comm/applause", 0), 0u);
    EXPECT_EQ(audio.back(), "fx_stop_all ");
    EXPECT_EQ(storedCheckpoint(), 0);

    runTo(8.6);
    auto plays = this->audio("fx_play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].value("file", "").rfind("comm/applause", 0), 0u);
    EXPECT_NEAR(at(plays[0]), 8.5, 1.5 / 60);
    EXPECT_TRUE(this->audio("fx_stop_all").empty());

    runTo(13.6);
    EXPECT_EQ(adCodes(), (std::vector<int>{1001, 1}));
    EXPECT_EQ(handOvers(), std::vector<std::string>{"NoticeLayer/page_turn_backward"});
}

// Leaving at any scene of the second half and coming back after a restart: chapter 1 of the
// board opens the scene of the checkpoint the visit left stored.
TEST_F(CutSceneTimelineTest, AfterARestartTheBoardResumesWhereTheSecondHalfWasLeft) {
    struct Case {
        const char* visited;
        int before;  // the checkpoint stored when the visit began
        const char* resumes;
    };
    const Case cases[] = {
        {"GZRiverOver", 3, "GZRiverOver"}, {"GZKeyLayer", 4, "GZRiverOver"},
        {"GZKeyOver", 4, "GZKeyOver"},     {"GZFishStart", 5, "GZKeyOver"},
        {"GZFishOver", 5, "GZFishOver"},   {"GZFindgz", 6, "GZFishOver"},
        {"GZTaskOver", 6, "TaskGongzhu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visited);
        GameData::sharedGameData()->setGzTaskIdx(c.before);
        startNamed(c.visited);
        releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        settle();
        engine::Director::getInstance()->reset();
        // A new process: the store is read back from the settings file.
        GameData::purge();
        engine::Settings::instance().reload();

        startNamed("NoticeLayer");
        engine::Node* chapter = findTag(1, findTag(layouttag::kBackdrop, runningLayer()));
        ASSERT_NE(chapter, nullptr);
        tapNode(chapter);
        EXPECT_EQ(handOvers(),
                  std::vector<std::string>{std::string(c.resumes) + "/page_turn_forward"});
        engine::Director::getInstance()->reset();
        clearEvents();
    }
}

}  // namespace
