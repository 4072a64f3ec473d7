// The more-apps button: shown from the host's open day on (today from the engine's wall
// clock), its picture by package type, the host asked once, its swing and its press.
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/promo/MAppmodel.h"
#include "game/promo/UIDating.h"
#include "game/promo/UIDtBtn.h"
#include "testsupport/GameSceneTest.h"

namespace {

// Noon UTC falls on the same calendar date in zones from UTC-12 up to just under UTC+12, so the
// dates expected below hold there whether the day is counted in UTC or in local time.
constexpr int64_t kJan1Noon = 1767268800;  // 2026-01-01 12:00 UTC
constexpr int64_t kDay = 86400;

class UIDtBtnTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A press opens the panel, whose list request is refused here.
        PromoData::forget();
        PromoData::setServerBase("http://127.0.0.1:1/");
    }
    void TearDown() override {
        engine::HttpClient::destroyInstance();
        GameSceneTest::TearDown();
    }

    // The button layer PopDating added to a new scene, or nullptr.
    UIDtBtn* popOnNewScene() {
        engine::Scene* scene = engine::Scene::create();
        // Storing the new scene drops this fixture's hold on the previous one, so a layer returned
        // by an earlier call must not be used after the next call.
        scene_ = scene;
        UIDtBtn::PopDating(scene);
        // A scene left without children is how a hidden button shows itself, so nullptr here is an
        // expected result and not a failure.
        if (scene->getChildrenCount() == 0) return nullptr;
        EXPECT_EQ(scene->getChildren()[0]->getLocalZOrder(), UIDtBtn::kLayerZ);
        return dynamic_cast<UIDtBtn*>(scene->getChildren()[0]);
    }
    // Needs a non-null layer; gives nullptr when the tagged child is absent or is not a Button.
    engine::Button* buttonOf(UIDtBtn* layer) {
        return dynamic_cast<engine::Button*>(layer->getChildByTag(UIDtBtn::kButtonTag));
    }

    // Keeps the latest scene alive after popOnNewScene returns, and with it the raw layer and
    // button pointers the tests go on using.
    engine::RefPtr<engine::Scene> scene_;
};

// Days are whole numbers read as year, month, day: on 1 January today is 20260101, below 20260102,
// so nothing is added. Forty days later it is 20260210, which still compares as later although the
// month has changed. An open day of 0 lies before every date, so the button shows.
TEST_F(UIDtBtnTest, ShowsFromTheOpenDayOnBothSidesOfIt) {
    struct Case {
        int64_t clock;
        int openDay;
        bool shown;
    };
    const Case cases[] = {
        {kJan1Noon, 20260102, false},        // the day before
        {kJan1Noon + kDay, 20260102, true},  // the day itself
        {kJan1Noon + 40 * kDay, 20260102, true},
        {kJan1Noon, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        // A non-negative host answer is kept between calls; without forgetting it, the second and
        // later cases would run on the first case's open day.
        UIDtBtn::forgetHostValues();
        engine::Clock::instance().useVirtual(c.clock);
        host->setIntAnswer("getOpenday", c.openDay);
        UIDtBtn* layer = popOnNewScene();
        EXPECT_EQ(layer != nullptr, c.shown);
        // The open day is checked in the hidden case too: it is the host's number as given,
        // whatever today is.
        EXPECT_EQ(UIDtBtn::showDay(), c.openDay);
    }
    // The last case left the clock on 1 January, so it is moved one day on before the date is
    // read.
    engine::Clock::instance().useVirtual(kJan1Noon + kDay);
    EXPECT_EQ(UIDtBtn::dateToday(), 20260102);
}

// Types 1 and 2 have a picture of their own; 0 and 3, on either side of them, both get button5.
TEST_F(UIDtBtnTest, PictureByPackageType) {
    struct Case {
        int type;
        const char* picture;
    };
    for (Case c : {Case{1, "gmore/dt/more.ruvex"}, Case{2, "gmore/dt/more_tarn.ruvex"},
                   Case{0, "gmore/dt/button5.ruvex"}, Case{3, "gmore/dt/button5.ruvex"}}) {
        SCOPED_TRACE(c.type);
        UIDtBtn::forgetHostValues();
        host->setIntAnswer("getPkgType", c.type);
        UIDtBtn* layer = popOnNewScene();
        ASSERT_NE(layer, nullptr);
        engine::Button* button = buttonOf(layer);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->textureName(), c.picture);
        EXPECT_EQ(button->getLocalZOrder(), UIDtBtn::kButtonZ);
    }
}

TEST_F(UIDtBtnTest, WithoutTheHostsMethodsItShowsTheDefaultPicture) {
    host->setMissing("getOpenday");
    host->setMissing("getPkgType");
    UIDtBtn* layer = popOnNewScene();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(buttonOf(layer)->textureName(), "gmore/dt/button5.ruvex");
    EXPECT_TRUE(logged("jni-java: getShowTime method not exist!"));
    EXPECT_TRUE(logged("jni-java: getPkgType method not exist!"));
}

// The open day 20250101 is kept after the first pop, which makes one call for two pops. The
// package type -1 is not kept, so the second pop asks again, which makes two.
TEST_F(UIDtBtnTest, TheHostIsAskedOnceUnlessItAnsweredNegative) {
    host->setIntAnswer("getOpenday", 20250101);
    host->setIntAnswer("getPkgType", -1);
    popOnNewScene();
    popOnNewScene();
    EXPECT_EQ(host->callsOf("getOpenday").size(), 1u);
    EXPECT_EQ(host->callsOf("getPkgType").size(), 2u);
}

TEST_F(UIDtBtnTest, SwingsAtTheRightEdgeAndItsPressDisablesTheExitDialog) {
    useScreen(1136);
    engine::Scene* scene = engine::Scene::create();
    UIDtBtn::PopDating(scene);
    start(scene);
    auto* layer = dynamic_cast<UIDtBtn*>(scene->getChildren().at(0));
    ASSERT_NE(layer, nullptr);
    engine::Button* button = buttonOf(layer);
    // On a screen 1136 wide the button's x is 1136 - 60 = 1076.
    EXPECT_EQ(button->getPosition(), (engine::Vec2{1076, 270}));
    advance(1.4);
    EXPECT_NEAR(button->getRotation(), 30, 1.0);  // within a frame of swing
    advance(1.4);
    EXPECT_NEAR(button->getRotation(), -30, 1.0);

    tapNode(button);
    EXPECT_TRUE(logged("UIDtBtn>>>>>>>>>>>>>>>>>> click"));
    auto calls = host->callsOf("disableExitDialog");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<int>(calls[0].args.at(0)), 1);
    // The press opens the more-apps panel on tab 1 over the scene.
    auto* panel = dynamic_cast<UIDating*>(scene->getChildren().back());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->mode(), 0);
    EXPECT_EQ(panel->getLocalZOrder(), UIDating::kPanelZ);
    panel->removeFromParent();

    // Forgets the recorded disableExitDialog call, so that the empty list below proves the back
    // key itself made no host call once the panel was gone.
    host->clear();
    releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(host->calls().empty());
    EXPECT_TRUE(sceneEvents().empty());
}

}  // namespace
