// The frame through a small scene built on it: corner buttons, the music toggle, the way
// home and the key rules, as a story scene would declare them.
#include <gtest/gtest.h>

#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/kit/CommonLayer.h"
#include "testsupport/GameSceneTest.h"

namespace {

using engine::EventKeyboard;
using Deviations = FrameDeviations;

// A story-style scene: whatever the test declares, plus a timer that must die on the way
// home and one button of its own.
class FrameProbe : public CommonLayer {
public:
    // What the next probe is built with. The constructor hands it to CommonLayer before init()
    // runs, so it must be set before createScene(); startProbe() does both in that order.
    static Deviations next;
    static constexpr int kOwnTag = 7;

    FrameProbe() : CommonLayer(next) {}
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::createAutoreleased<FrameProbe>(0));
        return scene;
    }
    bool init(int) {
        if (!CommonLayer::init()) return false;
        // Both custom handlers are set in every probe, whatever the deviations say. The counters
        // therefore show whether the frame chose to call them, not whether they were there.
        frame().setCustomHome([this] { ++customHomes; });
        frame().setCustomKey([this](EventKeyboard::KeyCode) { ++customKeys; });
        frame().listenForKeys();
        // One callback for the corner buttons and the probe's own. It goes through
        // BtnClickCallBack, which some tests also call directly to send a touch type without a
        // real touch.
        auto click = [this](engine::Ref* s, engine::Widget::TouchEventType t) {
            BtnClickCallBack(s, t);
        };
        frame().addCornerButtons(click);
        own = frame().addButton(
            {"comm/exit.ruvex", "", 1, FramePlace::bottomLeft(480, 270), kOwnTag}, click);
        // Due once after 5 seconds under the key "probe", which the way-home test looks up with
        // isScheduled().
        scheduleOnce([this](float) { ++timerFired; }, 5, "probe");
        return true;
    }
    void BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
        // The frame sees each click first. A tap on the home button is dealt with there; the
        // lambda receives the tag of a button that belongs to the scene, such as 7 for `own`.
        frame().onClick(sender, type, [this](int tag) { ownTags.push_back(tag); });
    }
    const char* typeName() const override { return "FrameProbe"; }

    engine::Button* own = nullptr;
    std::vector<int> ownTags;
    int customHomes = 0;
    int customKeys = 0;
    int timerFired = 0;
};

Deviations FrameProbe::next;

// Only the class name is set, and the other fields keep their defaults: a hidden music button, the
// standard way home, and a music picture left as built. The name turns up at the front of the
// click log line.
Deviations storyFrame() { return Deviations{.className = "FrameProbe"}; }

class SceneFrameTest : public gametest::GameSceneTest {
protected:
    // The deviations go in before the scene is created because the probe's constructor reads them.
    // The cast is unchecked and relies on the running layer being the probe just started.
    FrameProbe* startProbe(const Deviations& deviations) {
        FrameProbe::next = deviations;
        start(FrameProbe::createScene());
        return static_cast<FrameProbe*>(runningLayer());
    }
};

TEST_F(SceneFrameTest, StoryCornerPlacesTheButtonsOnEveryScreenWidth) {
    struct Case {
        int width;
        float visibleWidth;
    };
    for (Case c : {Case{960, 960}, Case{1136, 1136}, Case{720, 720}}) {
        SCOPED_TRACE(c.width);
        // The width is set before the scene is built, so the corners are laid out for it.
        useScreen(c.width);
        FrameProbe* probe = startProbe(storyFrame());
        engine::Button* home = probe->frame().homeButton();
        engine::Button* music = probe->frame().musicButton();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(music, nullptr);
        // 30 in from the left and 30 down from the top of a 540 high screen: 540 - 30 = 510. The
        // music button mirrors it from the right edge, at x 930 on a 960 wide screen and 690 on a
        // 720 wide one.
        EXPECT_EQ(home->getPosition(), (engine::Vec2{30, 510}));
        EXPECT_FLOAT_EQ(home->getScale(), 0.5f);
        EXPECT_EQ(home->getTag(), 103);
        EXPECT_EQ(home->getLocalZOrder(), 110);
        EXPECT_EQ(home->textureName(), "comm/menu_down1.ruvex");
        EXPECT_EQ(music->getPosition(), (engine::Vec2{c.visibleWidth - 30, 510}));
        EXPECT_FLOAT_EQ(music->getScale(), 0.7f);
        EXPECT_FALSE(music->isVisible()) << "story scenes hide the music button";
        // Ends this round's scene before the next width is set; the button pointers are not used
        // after it.
        engine::Director::getInstance()->reset();
    }
}

TEST_F(SceneFrameTest, WideCornerAndItsVariants) {
    Deviations wide = storyFrame();
    wide.corners = Deviations::Corners::Wide;
    wide.music = Deviations::MusicButton::Shown;
    FrameProbe* probe = startProbe(wide);
    // The wide corner stands 40 from both edges: 540 - 40 = 500 for the height, and 960 - 40 = 920
    // for the music button.
    EXPECT_EQ(probe->frame().homeButton()->getPosition(), (engine::Vec2{40, 500}));
    EXPECT_FLOAT_EQ(probe->frame().homeButton()->getScale(), 0.7f);
    EXPECT_EQ(probe->frame().musicButton()->getPosition(), (engine::Vec2{920, 500}));
    EXPECT_FLOAT_EQ(probe->frame().musicButton()->getScale(), 0.6f);
    EXPECT_TRUE(probe->frame().musicButton()->isVisible());

    // The resolved places with a visible origin, as on a letterboxed screen.
    engine::Vec2 origin{12, 8};
    engine::Size visible{1136, 540};
    // By default the origin's x counts and its y does not: 12 + 40 = 52, but 540 - 40 = 500.
    EXPECT_EQ(FramePlace::topLeft(40, 40).resolve(origin, visible), (engine::Vec2{52, 500}));
    // With the origin's y as well: 8 + 540 - 40 = 508.
    EXPECT_EQ(FramePlace::topLeft(40, 40).withOriginY().resolve(origin, visible),
              (engine::Vec2{52, 508}));
    EXPECT_EQ(FramePlace::topLeft(40, 40).withoutOriginX().resolve(origin, visible),
              (engine::Vec2{40, 500}));
    // From the right edge the origin's x is added too: 12 + 1136 - 40 = 1108.
    EXPECT_EQ(FramePlace::topRight(40, 40).resolve(origin, visible), (engine::Vec2{1108, 500}));
    // From the bottom the offset is added to the origin, not taken from the height: 12 + 35 = 47
    // and 8 + 35 = 43.
    EXPECT_EQ(FramePlace::bottomLeft(35, 35).withOriginY().resolve(origin, visible),
              (engine::Vec2{47, 43}));
}

TEST_F(SceneFrameTest, NoMusicButtonLeavesItsTagToTheScene) {
    Deviations d = storyFrame();
    d.music = Deviations::MusicButton::None;
    FrameProbe* probe = startProbe(d);
    EXPECT_EQ(probe->frame().musicButton(), nullptr);
    EXPECT_EQ(findTag(102), nullptr);
    probe->BtnClickCallBack(probe->own, engine::Widget::TouchEventType::Ended);
    // The scene's own button takes the tag a music button would carry. With none built, the frame
    // passes 102 on like 7, so both arrive in ownTags in that order.
    probe->own->setTag(102);
    probe->BtnClickCallBack(probe->own, engine::Widget::TouchEventType::Ended);
    EXPECT_EQ(probe->ownTags, (std::vector<int>{7, 102}));
}

TEST_F(SceneFrameTest, StandardHomeCancelsTimersSendsAdOneAndTurnsBackToTheBoard) {
    FrameProbe* probe = startProbe(storyFrame());
    tapNode(probe->frame().homeButton());
    EXPECT_TRUE(logged("FrameProbe>>>>>>>>>>>>>>>>>> click"));
    auto ads = host->callsOf("info");
    ASSERT_EQ(ads.size(), 1u);
    // The first argument of the host's `info` call must be an int; std::get throws for another
    // type, which fails the test.
    EXPECT_EQ(std::get<int>(ads[0].args.at(0)), 1);
    auto scenes = sceneEvents();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "NoticeLayer");
    EXPECT_EQ(scenes[0]["transition"], "page_turn_backward");
    // The outgoing scene lives on through the page turn; its timer must not fire.
    EXPECT_FALSE(probe->isScheduled("probe"));
}

TEST_F(SceneFrameTest, GoHomeSendsAdOneAndTurnsBackToTheBoard) {
    startProbe(storyFrame());
    // Called with no button or layer, it must leave the same trace as a tap on the home button:
    // one `info` call with 1 and one page turn back to the board.
    GameData::GoHome();
    frames(1);
    auto ads = host->callsOf("info");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(std::get<int>(ads[0].args.at(0)), 1);
    auto scenes = sceneEvents();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "NoticeLayer");
    EXPECT_EQ(scenes[0]["transition"], "page_turn_backward");
}

TEST_F(SceneFrameTest, BackKeyRules) {
    struct Case {
        Deviations::BackKey rule;
        EventKeyboard::KeyCode key;
        bool home;
        int custom;
    };
    // Back goes home for the back key alone, so space does nothing, while AnyKey goes home even
    // for A. Custom calls the scene's handler and leaves the scene running.
    const Case cases[] = {
        {Deviations::BackKey::Back, EventKeyboard::KeyCode::KEY_BACK, true, 0},
        {Deviations::BackKey::Back, EventKeyboard::KeyCode::KEY_SPACE, false, 0},
        {Deviations::BackKey::AnyKey, EventKeyboard::KeyCode::KEY_A, true, 0},
        {Deviations::BackKey::Nothing, EventKeyboard::KeyCode::KEY_BACK, false, 0},
        {Deviations::BackKey::Custom, EventKeyboard::KeyCode::KEY_BACK, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        Deviations d = storyFrame();
        d.backKey = c.rule;
        FrameProbe* probe = startProbe(d);
        // Starting the probe may leave events of its own; after this only the key's effect is
        // counted.
        clearEvents();
        releaseKey(c.key);
        EXPECT_EQ(sceneEvents().size(), c.home ? 1u : 0u);
        // The handler is set in all the rounds, so a 0 shows that the rule kept the frame from
        // calling it.
        EXPECT_EQ(probe->customKeys, c.custom);
        engine::Director::getInstance()->reset();
    }
}

TEST_F(SceneFrameTest, CustomHomePathReplacesTheStandardOne) {
    Deviations d = storyFrame();
    d.homePath = Deviations::HomePath::Custom;
    FrameProbe* probe = startProbe(d);
    tapNode(probe->frame().homeButton());
    releaseKey(EventKeyboard::KeyCode::KEY_BACK);
    // One call from the button and one from the back key: both ways home follow homePath.
    EXPECT_EQ(probe->customHomes, 2);
    EXPECT_TRUE(sceneEvents().empty());
    EXPECT_TRUE(host->callsOf("info").empty());
}

TEST_F(SceneFrameTest, OnlyACompletedTapActs) {
    Deviations d = storyFrame();
    FrameProbe* probe = startProbe(d);
    engine::Vec2 home = centreOf(probe->frame().homeButton());
    press(home, home + engine::Vec2{200, -200});  // dragged off: cancelled
    EXPECT_TRUE(sceneEvents().empty());
    EXPECT_FALSE(logged(">>>>>>>>>>>>>>>>>> click"));
    for (auto type : {engine::Widget::TouchEventType::Began, engine::Widget::TouchEventType::Moved,
                      engine::Widget::TouchEventType::Cancelled}) {
        // Sent straight to the callback, past the input handling, so it is the frame's own check
        // of the type that must drop them.
        probe->BtnClickCallBack(probe->own, type);
    }
    EXPECT_TRUE(probe->ownTags.empty());
    // A full tap on the same button, to show that the empty list above was not due to a button
    // that never reports.
    tapNode(probe->own);
    EXPECT_EQ(probe->ownTags, (std::vector<int>{FrameProbe::kOwnTag}));
}

TEST_F(SceneFrameTest, MusicToggleStopsTheChannelSavesTwiceAndSwapsThePicture) {
    Deviations d = storyFrame();
    d.corners = Deviations::Corners::Wide;
    d.music = Deviations::MusicButton::Shown;
    d.refresh = Deviations::MusicRefresh::Standard;
    FrameProbe* probe = startProbe(d);
    engine::Button* music = probe->frame().musicButton();
    EXPECT_EQ(music->textureName(), "comm/musicOn.ruvex");
    // Something must be playing for the toggle to stop. The events are cleared afterwards, so that
    // the first audio event seen is the stop and not this start.
    SoundManager::sharedSoundManager()->playBackgroundMusic("snd/gz/gz0.mp3", false);
    clearEvents();

    tapNode(music);
    EXPECT_FALSE(SoundManager::sharedSoundManager()->isBackGroundPlaying());
    // front() below needs at least one event, hence the assert.
    ASSERT_FALSE(events("audio").empty());
    EXPECT_EQ(events("audio").front()["op"], "bg_stop");
    // The count is exact: one tap writes the settings twice, and a change that saves once or three
    // times fails here.
    EXPECT_EQ(events("settings").size(), 2u);
    EXPECT_EQ(storedSettings()["backGroundMusic"], false);
    EXPECT_EQ(music->textureName(), "comm/musicOff.ruvex");

    clearEvents();
    tapNode(music);
    EXPECT_EQ(storedSettings()["backGroundMusic"], true);
    EXPECT_EQ(music->textureName(), "comm/musicOn.ruvex");
    // Turning music on does not bring back what was interrupted.
    for (const auto& e : events("audio")) EXPECT_NE(e["op"], "bg_play");
}

TEST_F(SceneFrameTest, RefreshVariants) {
    // Turned off before the scene is built. The default frame still shows the "on" picture because
    // it does not look at the setting; the second probe, with the Standard refresh and the setting
    // still off, shows the "off" one.
    GameData::sharedGameData()->setBackGroundMusic(false);
    FrameProbe* probe = startProbe(storyFrame());
    EXPECT_EQ(probe->frame().musicButton()->textureName(), "comm/musicOn.ruvex")
        << "by default left as built";

    engine::Director::getInstance()->reset();
    Deviations standard = storyFrame();
    standard.refresh = Deviations::MusicRefresh::Standard;
    probe = startProbe(standard);
    EXPECT_EQ(probe->frame().musicButton()->textureName(), "comm/musicOff.ruvex");
}

TEST_F(SceneFrameTest, PlayFanyiciPlaysTheWordAfterItsDelay) {
    FrameProbe* probe = startProbe(storyFrame());
    probe->PlayFanyici(3, 12, 0.5f);
    // The delay is 0.5 s: nothing may sound by 0.45 s, and the word must have started by 0.45 +
    // 0.1 = 0.55 s.
    advance(0.45);
    EXPECT_TRUE(events("audio").empty());
    advance(0.1);
    auto audio = events("audio");
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0]["op"], "fx_play");
    // The two numbers make the file name: 3 and 12 give 3-12.mp3.
    EXPECT_EQ(audio[0]["file"], "snd/ci/3-12.mp3");
}

}  // namespace
