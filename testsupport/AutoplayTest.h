#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/automation/ControlSession.h"
#include "engine/automation/HeadlessRunner.h"
#include "engine/automation/TraceRecorder.h"
#include "host/desktop/game/GameAutoplay.h"
#include "testsupport/GameSceneTest.h"

namespace gametest {

// The scene fixture with the game's autoplay playing on it through the control commands,
// as the headless runner drives it. Header-only: only the tests that link the autoplay use it.
class AutoplayTest : public GameSceneTest {
protected:
    // Longer than the whole story takes, with a child's pauses.
    static constexpr double kStoryLimit = 30 * 60;

    // Lets the autoplay play on from the running scene until it stops or `limit` game seconds
    // have passed, calling `afterStep` after each of its steps. Fails at the first answer that
    // is not ok.
    ::testing::AssertionResult autoplay(const std::function<void()>& afterStep = {},
                                        double limit = kStoryLimit) {
        engine::HeadlessFrameDriver driver;
        engine::TraceRecorder trace;
        engine::ControlSession session(driver, trace);
        GameAutoplay player;
        nlohmann::json answer;
        while (now() < limit && session.playStep(player, answer)) {
            if (!answer.value("ok", false)) return ::testing::AssertionFailure() << answer.dump();
            if (afterStep) afterStep();
        }
        return ::testing::AssertionSuccess();
    }
};

}  // namespace gametest
