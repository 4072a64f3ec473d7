// Start-up: the view configuration, the first scene, the scene names for --scene, and the
// animation loop stopped while the application is away.
#include <gtest/gtest.h>

#include "engine/automation/Application.h"
#include "engine/automation/SceneRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/AppDelegate.h"
#include "game/app/SceneFlowTable.h"
#include "game/core/GrownupSettings.h"
#include "testsupport/GameSceneTest.h"

namespace {

// Launches the real delegate against the engine's singletons, then checks the outcome through the
// director, the running scene's name and the recorded scene and audio events. The start scene and
// the registered delegate outlive a single test, so TearDown clears both before the base fixture
// takes down the rest. By then the delegate, a local of the test body, is already destroyed, and
// the application must not keep pointing at it.
class AppDelegateTest : public gametest::GameSceneTest {
protected:
    void TearDown() override {
        engine::SceneRegistry::instance().setStartScene("");
        engine::Application::instance().reset();
        GameSceneTest::TearDown();
    }
};

TEST_F(AppDelegateTest, LaunchConfiguresTheViewAndStartsOnTheFirstIntroPage) {
    useScreen(1136);
    engine::Director* director = engine::Director::getInstance();
    // These three values differ on purpose from the ones expected after launch, so the checks pass
    // only if launch itself sets them.
    director->getView()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::ShowAll);
    director->setAnimationInterval(0.5);
    director->setDisplayStats(true);

    AppDelegate game;
    engine::Application::instance().setDelegate(&game);
    ASSERT_TRUE(engine::Application::instance().launch());
    EXPECT_EQ(director->getView()->designResolutionSize(), (engine::Size{960, 540}));
    // Fixed height: the visible width follows the screen.
    EXPECT_EQ(director->getVisibleSize(), (engine::Size{1136, 540}));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());

    frames(1);
    EXPECT_EQ(runningName(), "IntroduceLayer");
    EXPECT_FALSE(director->isInTransition());
    EXPECT_FALSE(engine::FileUtils::instance().fullPathForFilename("comm/musicOn.ruvex").empty());
}

TEST_F(AppDelegateTest, AGrownupsSkippedIntroductionOpensOnTheTitleScreen) {
    // Has to come before launch, which is when the first scene is chosen.
    GrownupSettings::setSkipIntro(true);
    AppDelegate game;
    engine::Application::instance().setDelegate(&game);
    ASSERT_TRUE(engine::Application::instance().launch());
    frames(1);
    EXPECT_EQ(runningName(), "HomeLayer");
}

// Starting by name builds nothing of the introduction: no page picture, no spoken line.
TEST_F(AppDelegateTest, AStartSceneAskedForIsTheOnlySceneBuiltAndTheConfigurationStillRuns) {
    useScreen(1136);
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(0.5);
    AppDelegate game;
    engine::SceneRegistry::instance().setStartScene("NoticeLayer");
    engine::Application::instance().setDelegate(&game);
    ASSERT_TRUE(engine::Application::instance().launch());
    EXPECT_EQ(director->getVisibleSize(), (engine::Size{1136, 540}));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);

    frames(1);
    EXPECT_EQ(runningName(), "NoticeLayer");
    // Exactly one scene event: an introduction entered first and then replaced would leave two.
    ASSERT_EQ(sceneEvents().size(), 1u);
    EXPECT_EQ(sceneEvents()[0]["name"], "NoticeLayer");
    EXPECT_EQ(sceneEvents()[0]["transition"], "none");
    // An audio event without a file falls back to an empty name and passes; only a file under
    // snd/tips/ fails.
    for (const auto& e : events("audio"))
        EXPECT_EQ(e.value("file", "").find("snd/tips/"), std::string::npos);
    // A null texture means the first page's picture is not in the cache, so it was not preloaded
    // either.
    EXPECT_EQ(director->getTextureCache()->getTextureForKey("picLMF/story/story1.jpg"), nullptr);
}

TEST_F(AppDelegateTest, EveryMenuSceneCanBeStartedByName) {
    // The delegate is constructed but not launched: the names must already resolve at this point.
    AppDelegate game;
    for (const char* name :
         {"IntroduceLayer", "HomeLayer", "NoticeLayer", "WinLayer", "LoseLayer"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine::SceneRegistry::instance().has(name));
        engine::Scene* scene = engine::SceneRegistry::instance().create(name);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(engine::sceneName(scene), name);
    }
}

TEST_F(AppDelegateTest, BackgroundFreezesTheRunningSceneAndForegroundResumesIt) {
    AppDelegate game;
    engine::Application::instance().setDelegate(&game);
    ASSERT_TRUE(engine::Application::instance().launch());
    frames(1);
    // Drops the event of the launch's own scene, so the empty checks below see only page turns.
    clearEvents();
    advance(7);  // half a second before the first page turns
    engine::Application::instance().enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    // Ten seconds would carry the scene well past its page turn if time away counted.
    advance(10);
    EXPECT_TRUE(sceneEvents().empty());
    engine::Application::instance().enterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // Scene time is now about 7.45 s (7 + 0.45), just short of the turn at about 7.5 s; the next
    // 0.1 s crosses it. A resume that lost or added more than a fraction of a second would fail
    // one of the two checks.
    advance(0.45);
    EXPECT_TRUE(sceneEvents().empty());
    advance(0.1);
    ASSERT_EQ(sceneEvents().size(), 1u);
    EXPECT_EQ(sceneEvents()[0]["transition"], "tiles_off");
}

}  // namespace
