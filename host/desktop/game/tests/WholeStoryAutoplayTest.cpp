// The autoplay plays the whole story from a fresh install with synthetic input only: the
// story pages, the home scene, the chapter board, every scene of the story in order with its
// checkpoint, and back to the chapter board with the checkpoint at 0. Every hand-over is
// asked for by the running scene, never by one already on its way out, and once a scene has
// asked for its replacement no step of it (a timer, a figure's update, an action's end) makes
// a sound, a log line, a host call or another hand-over while it is still on screen.
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Trace.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "game/core/Navigator.h"
#include "testsupport/AutoplayTest.h"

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

class WholeStoryAutoplayTest : public gametest::AutoplayTest {
protected:
    void SetUp() override {
        AutoplayTest::SetUp();
        sink_ = engine::addTraceSink([this](const nlohmann::json& e) {
            std::string ev = e.value("ev", "");
            if (ev == "audio" || ev == "log" || ev == "host" || ev == "scene") checkNotLate(e);
            if (ev != "scene") return;
            engine::Director* director = engine::Director::getInstance();
            reached_.push_back(
                {e.value("name", ""), storedCheckpoint(), director->isInTransition()});
            if (!director->isInTransition())
                leaving(director->getRunningScene(), e.value("t", 0.0));
        });
    }
    void TearDown() override {
        engine::removeTraceSink(sink_);
        AutoplayTest::TearDown();
    }

    // -1 before the first write of the settings file.
    int storedCheckpoint() const {
        nlohmann::json stored = storedSettings();
        return stored.is_object() ? stored.value("gz_task_idx", -1) : -1;
    }

    std::vector<Reached> reached_;
    // Events made by a scene after it asked for its replacement, with its name.
    std::vector<std::string> late_;

private:
    // The scene that asked to be replaced: its nodes as they stood then, until it is gone.
    struct Outgoing {
        const engine::Scene* scene = nullptr;
        std::string name;
        std::unordered_set<const void*> nodes;
        double askedAt = 0;
    };

    static void collect(const engine::Node* node, std::unordered_set<const void*>& into) {
        into.insert(node);
        for (const engine::Node* child : node->getChildren()) collect(child, into);
    }
    void leaving(const engine::Scene* scene, double t) {
        if (!scene) return;
        outgoing_ = {scene,
                     scene->getChildren().empty() ? "" : scene->getChildren().front()->typeName(),
                     {},
                     t};
        collect(scene, outgoing_.nodes);
    }
    // A step belongs to the outgoing scene when the timer or update running is one of its nodes',
    // or the action stepping is on a node of its tree (one it made meanwhile too).
    bool byOutgoing() const {
        engine::Director* director = engine::Director::getInstance();
        if (outgoing_.nodes.count(director->getScheduler()->runningTarget())) return true;
        const engine::Node* acting = director->getActionManager()->steppingTarget();
        for (; acting; acting = acting->getParent())
            if (acting == outgoing_.scene) return true;
        return false;
    }
    void checkNotLate(const nlohmann::json& e) {
        if (!outgoing_.scene) return;
        // The 0.8 s hand-over starts on the frame after the request; then the scene is gone.
        constexpr double kOnScreen = 0.8 + 2.0 / 60;
        double t = e.value("t", 0.0);
        if (t > outgoing_.askedAt + kOnScreen &&
            !engine::Director::getInstance()->isInTransition()) {
            outgoing_ = {};
            return;
        }
        if (byOutgoing()) late_.push_back(outgoing_.name + ": " + e.dump());
    }

    int sink_ = -1;
    Outgoing outgoing_;
};

TEST_F(WholeStoryAutoplayTest, FromAFreshInstallThroughTheWholeStoryBackToTheChapterBoard) {
    start(Navigator::build("IntroduceLayer"));
    ASSERT_TRUE(autoplay());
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
    EXPECT_EQ(late_, std::vector<std::string>{}) << "steps of scenes already replaced";
    EXPECT_LT(now(), kStoryLimit) << "the player did not finish";
    EXPECT_TRUE(logged("Autoplay: the story is back on the chapter board"));
    EXPECT_EQ(storedCheckpoint(), 0);
}

}  // namespace
