// The autoplay plays chapter 1 from the chapter board with synthetic input only: each
// scene of the story's first half in order, each storing its checkpoint, up to the river
// crossing's hand-over.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/automation/ControlSession.h"
#include "engine/automation/HeadlessRunner.h"
#include "engine/automation/TraceRecorder.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "game/core/Navigator.h"
#include "host/desktop/game/GameAutoplay.h"
#include "testsupport/GameSceneTest.h"

namespace {

class GameAutoplayTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Each hand-over is asked for once its target is built: the target's checkpoint is
        // in the settings file by then.
        sink_ = engine::addTraceSink([this](const nlohmann::json& e) {
            if (e.value("ev", "") == "scene")
                reached_.emplace_back(e.value("name", ""),
                                      storedSettings().value("gz_task_idx", -1));
        });
    }
    void TearDown() override {
        engine::removeTraceSink(sink_);
        GameSceneTest::TearDown();
    }

    std::vector<std::pair<std::string, int>> reached_;

private:
    int sink_ = -1;
};

TEST_F(GameAutoplayTest, PlaysChapterOneFromTheBoardToTheRiverCrossing) {
    start(Navigator::build("NoticeLayer"));
    reached_.clear();
    engine::HeadlessFrameDriver driver;
    engine::TraceRecorder trace;
    engine::ControlSession session(driver, trace);
    GameAutoplay player;
    nlohmann::json answer;
    const double limit = 15 * 60;
    while (now() < limit && (reached_.empty() || reached_.back().first != "GZRiverLayer")) {
        ASSERT_TRUE(session.playStep(player, answer)) << "the player stopped in " << runningName();
        ASSERT_NE(answer.value("ok", false), false) << answer.dump();
    }
    const std::vector<std::pair<std::string, int>> story = {
        {"TaskGongzhu", 0}, {"GZWalkLayer", 0},  {"GZMogu", 1},      {"GZTalkBoy", 1},
        {"CallLayer", 2},   {"GZShapeLayer", 2}, {"GZShapeover", 3}, {"GZRiverLayer", 3},
    };
    EXPECT_EQ(reached_, story);
    EXPECT_FALSE(logged("failed"));
}

// At launch the first scene is only asked for; it runs from the first frame on. The player's
// first look must come after that frame, or its log starts with a failed command.
TEST_F(GameAutoplayTest, FirstLooksOnceTheFirstSceneRuns) {
    engine::Director::getInstance()->runWithScene(Navigator::build("NoticeLayer"));
    engine::HeadlessFrameDriver driver;
    engine::TraceRecorder trace;
    engine::ControlSession session(driver, trace);
    GameAutoplay player;
    nlohmann::json answer = {{"ok", true}, {"t", 0.0}};  // as the runner starts a player
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(session.playStep(player, answer));
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
    }
    EXPECT_FALSE(logged("failed"));
}

}  // namespace
