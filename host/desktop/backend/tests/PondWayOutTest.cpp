// The pond leaves its way out to the host: on the desktop (and the web page, which answers
// through the desktop's backend) code 1002 leads home to the chapter board.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Director.h"
#include "game/core/Host.h"
#include "game/scenes/puzzles/GZTuoFishLayer.h"
#include "host/desktop/backend/DesktopHostBackend.h"
#include "testsupport/StoryTest.h"

namespace {

class PondWayOutTest : public gametest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        Host::setBackend(std::make_unique<DesktopHostBackend>(HostConfig{}, true));
        host = nullptr;  // the recording host is gone
    }
    // The codes the game sent the host, from the trace.
    std::vector<int> codesSent() const {
        std::vector<int> codes;
        for (const auto& e : events("host"))
            if (e.value("method", "") == "info") codes.push_back(e.value("arg", 0));
        return codes;
    }
};

TEST_F(PondWayOutTest, TheHomeButtonAndTheBackKeyReachTheBoard) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "home button");
        startNamed("GZTuoFishLayer");
        clearEvents();
        if (byKey) {
            releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
        } else {
            tapNode(findTag(GZTuoFishLayer::kHomeTag, runningLayer()));
        }
        EXPECT_EQ(codesSent(), (std::vector<int>{1, 1002}));
        EXPECT_EQ(handOvers(), std::vector<std::string>{"NoticeLayer/page_turn_backward"});
        settle();
        EXPECT_EQ(runningName(), "NoticeLayer");
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
