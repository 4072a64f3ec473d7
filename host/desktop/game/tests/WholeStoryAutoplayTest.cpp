// The autoplay plays the whole story from a fresh install with synthetic input only: the
// story pages, the home scene, the chapter board, every scene of the story in order with its
// checkpoint, and back to the chapter board with the checkpoint at 0. Every hand-over is
// asked for by the running scene, never by one already on its way out.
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

struct Reached {
    std::string scene;
    int checkpoint;
    bool duringTransition;
    bool operator==(const Reached&) const = default;
};

void PrintTo(const Reached& r, std::ostream* out) {
    *out << r.scene << "@" << r.checkpoint
         << (r.duringTransition ? " (asked during a transition)" : "");
}

class WholeStoryAutoplayTest : public gametest::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        sink_ = engine::addTraceSink([this](const nlohmann::json& e) {
            if (e.value("ev", "") != "scene") return;
            reached_.push_back({e.value("name", ""), storedCheckpoint(),
                                engine::Director::getInstance()->isInTransition()});
        });
    }
    void TearDown() override {
        engine::removeTraceSink(sink_);
        GameSceneTest::TearDown();
    }

    // -1 before the first write of the settings file.
    int storedCheckpoint() const {
        nlohmann::json stored = storedSettings();
        return stored.is_object() ? stored.value("gz_task_idx", -1) : -1;
    }

    std::vector<Reached> reached_;

  private:
    int sink_ = -1;
};

TEST_F(WholeStoryAutoplayTest, FromAFreshInstallThroughTheWholeStoryBackToTheChapterBoard) {
    start(Navigator::build("IntroduceLayer"));
    engine::HeadlessFrameDriver driver;
    engine::TraceRecorder trace;
    engine::ControlSession session(driver, trace);
    GameAutoplay player;
    nlohmann::json answer;
    const double limit = 30 * 60;
    while (now() < limit && session.playStep(player, answer)) {
        ASSERT_NE(answer.value("ok", false), false) << answer.dump();
    }
    // The first page starts the game; no settings are written before the home scene.
    const std::vector<Reached> story = {
        {"IntroduceLayer", -1, false}, {"IntroduceLayer", -1, false}, {"IntroduceLayer", -1, false},
        {"IntroduceLayer", -1, false}, {"HomeLayer", 0, false},       {"NoticeLayer", 0, false},
        {"TaskGongzhu", 0, false},     {"GZWalkLayer", 0, false},     {"GZMogu", 1, false},
        {"GZTalkBoy", 1, false},       {"CallLayer", 2, false},       {"GZShapeLayer", 2, false},
        {"GZShapeover", 3, false},     {"GZRiverLayer", 3, false},    {"GZRiverOver", 4, false},
        {"GZKeyLayer", 4, false},      {"GZKeyOver", 5, false},       {"GZFishStart", 5, false},
        {"GZTuoFishLayer", 5, false},  {"GZFishOver", 6, false},      {"GZFindgz", 6, false},
        {"GZTaskOver", 0, false},      {"NoticeLayer", 0, false},
    };
    EXPECT_EQ(reached_, story);
    EXPECT_LT(now(), limit) << "the player did not finish";
    EXPECT_TRUE(logged("Autoplay: the story is back on the chapter board"));
    EXPECT_EQ(storedCheckpoint(), 0);
}

}  // namespace
