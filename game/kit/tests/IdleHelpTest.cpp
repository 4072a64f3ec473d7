// Help after a quiet spell in every scene where the child must act, on the virtual clock:
// 8 s after the scene is ready the hint hand shows a move with the step's line (the hand
// alone on the home scene and the chapter board), again every 12 s, and a touch starts the
// count again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/SoundManager.h"
#include "testsupport/StoryTest.h"

namespace {

struct Scene {
    const char* name;
    const char* line;  // "" for the hand alone
};

const Scene kScenes[] = {
    {"GZWalkLayer", "snd/gz/go.wav"},
    {"GZTalkBoy", "snd/gz/genban/shangliang.wav"},
    {"CallLayer", "snd/help/call_go.wav"},
    {"GZShapeLayer", "snd/shape/s1.mp3"},
    {"GZRiverLayer", "snd/gz/river/xiu.wav"},
    {"GZKeyLayer", "snd/gz/key/keyanser.wav"},
    {"GZTuoFishLayer", "snd/gz/ttl/tips.wav"},
    {"HomeLayer", ""},
    {"NoticeLayer", ""},
};

class IdleHelpTest : public gametest::StoryTest {
protected:
    // The times of the help events of one op so far.
    std::vector<double> helps(const char* op) const {
        std::vector<double> at;
        for (const auto& e : events("help"))
            if (e.value("op", "") == op) at.push_back(this->at(e));
        return at;
    }
    // Whether `line` was played as an effect in the frame that ends at `t`.
    bool playedAt(const std::string& line, double t) const {
        for (const auto& e : audio("fx_play", line))
            if (std::abs(at(e) - t) < 1.5 / 60) return true;
        return false;
    }
    bool handShown() const {
        return hand(engine::Director::getInstance()->getRunningScene()) != nullptr;
    }
    static engine::Node* hand(engine::Node* from) {
        for (engine::Node* child : from->getChildren()) {
            if (child->textureName() == "picLMF/hand.ruvex" && child->getOpacity() > 0)
                return child;
            if (engine::Node* found = hand(child)) return found;
        }
        return nullptr;
    }
    // Runs frames until the scene's help starts counting (at most a minute); 0 for a scene
    // ready as it is built.
    double untilReady() {
        for (const auto& e : built)
            if (e.value("ev", "") == "help" && e.value("op", "") == "ready") return 0;
        while (helps("ready").empty() && now() < 60) frames(1);
        return helps("ready").empty() ? -1 : helps("ready").front();
    }
};

TEST_F(IdleHelpTest, EightSecondsThenEveryTwelveWithItsLineAndATouchRestartsTheCount) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        startNamed(scene.name);
        double ready = untilReady();
        ASSERT_GE(ready, 0) << "never ready";
        runTo(ready + 8 - 0.1);
        EXPECT_TRUE(helps("show").empty()) << "too early";
        runTo(ready + 8 + 0.05);
        ASSERT_EQ(helps("show").size(), 1u);
        EXPECT_NEAR(helps("show")[0], ready + 8, 1.5 / 60);
        EXPECT_TRUE(handShown());
        if (*scene.line) {
            EXPECT_TRUE(playedAt(scene.line, ready + 8)) << "the line again";
        } else {
            EXPECT_TRUE(audio("fx_play").empty()) << "the hand alone";
        }
        runTo(ready + 20 + 0.05);
        ASSERT_EQ(helps("show").size(), 2u);
        EXPECT_NEAR(helps("show")[1], ready + 20, 1.5 / 60);

        // A touch (on nothing in particular) stops the help and starts the count again.
        runTo(ready + 21);
        press({480, 525}, {480, 525});
        EXPECT_FALSE(handShown());
        double touched = now();
        runTo(touched + 8 - 0.1);
        EXPECT_EQ(helps("show").size(), 2u) << "counted from the touch";
        runTo(touched + 8 + 0.1);
        EXPECT_EQ(helps("show").size(), 3u);
        engine::Director::getInstance()->reset();
        clearEvents();
    }
}

// Help due while a line sounds waits for its end.
TEST_F(IdleHelpTest, HelpDoesNotStartOverASpokenLine) {
    startNamed("GZRiverLayer");
    double ready = untilReady();
    ASSERT_GE(ready, 0);
    runTo(ready + 7.9);
    // A line that lasts past the moment help is due.
    SoundManager::sharedSoundManager()->playEffectSound("snd/gz/river/go.wav");
    runTo(ready + 8.5);
    EXPECT_TRUE(helps("show").empty());
    while (!SoundManager::sharedSoundManager()->currentLine().empty() && now() < ready + 30)
        frames(1);
    double ended = now();
    frames(2);
    ASSERT_EQ(helps("show").size(), 1u);
    EXPECT_NEAR(helps("show")[0], ended, 3.0 / 60);
}

}  // namespace
