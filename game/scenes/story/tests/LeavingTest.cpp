// Leaving a story scene for the chapter board stops its whole script: the outgoing scene
// stays on screen through the 0.8 s hand-over, and no step of it may run meanwhile, be it
// a timer of the scene, a figure's line or the end of a walk.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "game/core/Navigator.h"
#include "testsupport/StoryTest.h"

namespace {

class LeavingTest : public gametest::StoryTest {};

TEST_F(LeavingTest, NoStepRunsAfterTheHomeButtonOrTheBackKey) {
    struct Case {
        const char* scene;
        double leaveAt;  // just before a step is due
        const char* step;
    };
    const Case cases[] = {
        {"TaskGongzhu", 5.45, "the hero's walk ends: the sidekick's line is set"},
        {"TaskGongzhu", 5.55, "the sidekick's line"},
        {"TaskGongzhu", 25.75, "goTask"},
        {"TaskGongzhu", 32.35, "goTaskIII"},
        {"GZWalkLayer", 3.45, "HeroTalkOver"},
        {"GZMogu", 3.75, "the sidekick's line"},
        {"GZMogu", 5.75, "playCry"},
        {"GZTalkBoy", 4.45, "the walk's end: walkOver"},
        {"GZTalkBoy", 24.05, "showPhone"},
        {"CallLayer", 10.05, "the chief's line"},
        {"CallLayer", 31.95, "the hero's line"},
        {"GZShapeover", 2.45, "the boy's line"},
        {"GZShapeover", 8.75, "the walk's end: walkOver"},
        {"GZShapeLayer", 1.95, "updateStar"},
    };
    bool byKey = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " before " + c.step);
        byKey = !byKey;
        play(Navigator::build(c.scene));
        runTo(c.leaveAt);
        clearEvents();
        if (byKey) {
            releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        } else {
            tapNode(findTag(103, runningLayer()));
        }
        runTo(c.leaveAt + 3);
        auto scenes = sceneEvents();
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["name"], "NoticeLayer");
        for (const auto& e : events("audio")) {
            const std::string op = e.value("op", "");
            if (op != "bg_play" && op != "fx_play") continue;
            EXPECT_EQ(e.value("file", ""), "snd/notice.mp3") << op << " after leaving";
        }
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
