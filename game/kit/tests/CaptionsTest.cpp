// Captions on an empty stage with the real script and the simulated audio on game time:
// shown with their line and gone with it, only when asked for, gone with a scene change,
// and placed clear of whatever takes a touch.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/SoundDuration.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/transitions/TransitionFadeBL.h"
#include "engine/ui/Button.h"
#include "game/core/GrownupSettings.h"
#include "game/core/SoundManager.h"
#include "game/kit/Captions.h"
#include "testsupport/StageTest.h"

namespace {

constexpr const char* kLine = "snd/tips/t1.mp3";
constexpr const char* kWords = "One day, the princess of the village got lost in the forest.";

engine::Rect worldBox(engine::Node* node) {
    engine::Size size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

class CaptionsTest : public gametest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Captions::install();
        GrownupSettings::setCaptions(true);
    }
    void TearDown() override {
        SoundManager::sharedSoundManager()->setLineListener(nullptr);
        StageTest::TearDown();
    }
    engine::Node* caption() {
        engine::Node* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (!found && n->getName() == Captions::kName) found = n;
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        walk(engine::Director::getInstance()->getRunningScene());
        return found;
    }
    std::string captionText() {
        engine::Node* panel = caption();
        return panel ? panel->getChildByName("caption_text")->shownText().value_or("") : "";
    }
    SoundManager* sound = SoundManager::sharedSoundManager();
};

TEST_F(CaptionsTest, ALinesWordsShowWhileItPlaysAndGoWhenItEnds) {
    double seconds = engine::SoundDuration::instance().secondsOf(kLine);
    sound->playBackgroundMusic(kLine, false);
    frames(1);
    ASSERT_NE(caption(), nullptr);
    std::string shown = captionText();
    for (char& c : shown)
        if (c == '\n') c = ' ';
    EXPECT_EQ(shown, kWords);
    // Large enough to read, at the bottom, inside the screen.
    engine::Rect box = worldBox(caption());
    EXPECT_GE(box.size.height, 28);
    EXPECT_LE(box.origin.y, 10);
    EXPECT_GE(box.origin.x, 0);
    EXPECT_LE(box.origin.x + box.size.width, 960);
    advance(seconds - 0.2);
    EXPECT_NE(caption(), nullptr);
    advance(0.3);
    EXPECT_EQ(caption(), nullptr);
}

TEST_F(CaptionsTest, OnlyWhenAskedForAndOnlyForSpokenLines) {
    GrownupSettings::setCaptions(false);
    sound->playBackgroundMusic(kLine, false);
    frames(1);
    EXPECT_EQ(caption(), nullptr);
    GrownupSettings::setCaptions(true);  // turned on mid-line: the rest of it is captioned
    frames(1);
    EXPECT_NE(caption(), nullptr);
    sound->playBackgroundMusic("snd/home.mp3", true);  // a tune has no words
    frames(1);
    EXPECT_EQ(caption(), nullptr);
}

TEST_F(CaptionsTest, AStoppedLineOrALeavingSceneTakesTheCaptionAlong) {
    sound->playEffectSound("snd/gz/diditalk.wav");
    frames(1);
    ASSERT_NE(caption(), nullptr);
    sound->stopAllEffectSound();
    frames(1);
    EXPECT_EQ(caption(), nullptr);

    sound->playBackgroundMusic(kLine, false);
    frames(1);
    ASSERT_NE(caption(), nullptr);
    engine::Scene* next = engine::Scene::create();
    next->addChild(engine::Layer::create());
    engine::Director::getInstance()->replaceScene(engine::TransitionFadeBL::create(0.8f, next));
    frames(2);
    EXPECT_EQ(caption(), nullptr);  // nothing during the change
    settle();
    // The line plays on: its words are on the scene now running, not on the one gone.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), next);
    EXPECT_NE(caption(), nullptr);  // found on the running scene
}

TEST_F(CaptionsTest, ButtonsAtTheBottomPushTheCaptionUp) {
    auto* button = engine::Button::create("grownup/wide.png");
    button->setPosition(480, 40);
    stage->addChild(button);
    sound->playBackgroundMusic(kLine, false);
    frames(1);
    ASSERT_NE(caption(), nullptr);
    EXPECT_FALSE(worldBox(caption()).intersectsRect(worldBox(button)));
    engine::Rect under = worldBox(button);
    EXPECT_GE(worldBox(caption()).origin.y, under.origin.y + under.size.height);
}

TEST_F(CaptionsTest, PlacesAreTheLowestFreeCentredOrToASide) {
    struct Case {
        std::vector<engine::Rect> clear;
        bool placed;
        engine::Vec2 at;
    };
    engine::Size size{400, 60};
    engine::Size screen{960, 540};
    for (const Case& c : std::vector<Case>{
             {{}, true, {280, 8}},
             {{{600, 0, 100, 100}}, true, {8, 8}},                     // centre taken: the left
             {{{200, 0, 100, 100}}, true, {552, 8}},                   // and the left: the right
             {{{0, 0, 700, 100}}, true, {280, 104}},                   // all three: higher up
             {{{0, 0, 960, 100}}, true, {280, 104}},                   // a whole row: above it
             {{{0, 0, 960, 500}}, false, {}},                          // no room anywhere
             {{{0, 0, 64, 64}, {896, 0, 64, 64}}, true, {280, 8}}}) {  // corner buttons
        engine::Vec2 at;
        EXPECT_EQ(Captions::place(size, screen, c.clear, at), c.placed);
        if (c.placed) {
            EXPECT_EQ(at, c.at);
        }
    }
}

TEST_F(CaptionsTest, LongLinesAreBrokenAtSpacesWithinTheWidth) {
    std::string wrapped = Captions::wrap(
        "I was playing hide and seek with my big sister in the forest. I looked and looked.", 400);
    EXPECT_NE(wrapped.find('\n'), std::string::npos);
    EXPECT_EQ(wrapped.find("  "), std::string::npos);
    EXPECT_EQ(Captions::wrap("short", 400), "short");
    EXPECT_EQ(Captions::wrap("", 400), "");
    // A word wider than the line stands alone rather than being lost.
    EXPECT_EQ(Captions::wrap("a Weltmeisterschaftsqualifikation b", 100),
              "a\nWeltmeisterschaftsqualifikation\nb");
}

}  // namespace
