// The desktop host's answers, through the game's own Host calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "game/core/Host.h"
#include "host/desktop/backend/DesktopHostBackend.h"
#include "host/desktop/backend/DesktopTexts.h"

namespace {

// Each test puts its own backend behind Host and mostly calls it as the game would. The director
// is a singleton whose ending flag several tests read, so it is reset both before and after a
// test.
class DesktopHostBackendTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override {
        // The backend may hold callbacks that refer to locals of the finished test, so it is taken
        // out before anything else can call it.
        Host::setBackend(nullptr);
        engine::Director::getInstance()->reset();
    }

    DesktopHostBackend* install(HostConfig config, bool headless = true) {
        auto backend = std::make_unique<DesktopHostBackend>(std::move(config), headless);
        // Taken before the move hands ownership to Host. The pointer is for setting callbacks and
        // direct calls, and must not be used after another install() or TearDown() has replaced
        // the backend.
        DesktopHostBackend* raw = backend.get();
        Host::setBackend(std::move(backend));
        return raw;
    }

    static bool ending() { return engine::Director::getInstance()->isEnding(); }
};

TEST_F(DesktopHostBackendTest, WithoutAConfigTheDefaultsAnswer) {
    install({});
    EXPECT_EQ(Host::getOpenday(), 0);
    EXPECT_EQ(Host::getPkgType(), 0);
    EXPECT_EQ(Host::IsShowCommAgent(), 1);
    // Code 1 is not the pond's 1002, so the call is logged and leads nowhere; true means that the
    // method exists.
    EXPECT_TRUE(Host::info(1));
    EXPECT_TRUE(Host::showOrHideAd(1001));
    EXPECT_TRUE(Host::disableExitDialog(1));
    EXPECT_TRUE(Host::unZip("/tmp/a.zip"));
}

TEST_F(DesktopHostBackendTest, ConfiguredAnswersAndMissingMethods) {
    HostConfig config;
    config.openDay = 20260101;
    config.pkgType = 1;
    config.showAgreement = 0;
    // getPkgType is both configured as 1 and listed as missing, to show that the list wins: the
    // game gets 0 below, not 1.
    config.missing = {"showApp", "getPkgType", "backButtonClicked"};
    install(config);
    engine::LogCapture logs;
    EXPECT_EQ(Host::getOpenday(), 20260101);
    EXPECT_EQ(Host::IsShowCommAgent(), 0);
    EXPECT_EQ(Host::getPkgType(), 0);
    EXPECT_TRUE(logs.contains("jni-java: getPkgType method not exist!"));
    EXPECT_FALSE(Host::showApp("com.example.app"));
    EXPECT_TRUE(logs.contains("jni-java: showApp method not exist!"));
    EXPECT_FALSE(Host::backButtonClicked());
}

TEST_F(DesktopHostBackendTest, MethodsTheActivityDoesNotHaveAreAbsent) {
    // The calls below go straight to the backend, because class, name and signature are what
    // varies.
    DesktopHostBackend* backend = install({});
    // The class and name are right, but info takes an integer, not a string.
    EXPECT_FALSE(backend->callVoid(Host::kActivityClass, "info", "(Ljava/lang/String;)V",
                                   {std::string("x")}));
    // The name and signature exist, but under the activity class instead of this one.
    EXPECT_FALSE(backend->callVoid(Host::kSdkClass, "info", "(I)V", {1}));
    EXPECT_FALSE(backend->callVoid(Host::kActivityClass, "quitNow", "()V", {}));
    // showApp is in the table as a void method taking a string, so asking it for an integer finds
    // no row.
    EXPECT_FALSE(backend->callInt(Host::kSdkClass, "showApp", "()I").has_value());
    // This row does exist; callVoid refuses it because its signature returns an integer.
    EXPECT_FALSE(backend->callVoid(Host::kSdkClass, "getOpenday", "()I", {}));
}

TEST_F(DesktopHostBackendTest, BackButtonQuitsOnlyWhenConfiguredOrConfirmed) {
    HostConfig stays;
    stays.quitOnBack = false;
    // A window run quits by default, so here it is the explicit false that keeps the game going.
    // No confirmation is set yet, which counts as a no.
    DesktopHostBackend* backend = install(stays, /*headless=*/false);
    EXPECT_TRUE(Host::backButtonClicked());
    EXPECT_FALSE(ending());

    int asked = 0;
    // Answers no to the first question and yes to the second, so the two presses below cover both
    // outcomes.
    backend->setConfirmQuit([&] { return ++asked == 2; });
    Host::backButtonClicked();
    EXPECT_FALSE(ending());
    Host::backButtonClicked();
    EXPECT_TRUE(ending());
    // One question for each press made since the callback was set.
    EXPECT_EQ(asked, 2);

    // Clears the ending left by the confirmed quit; otherwise the last expectation would hold
    // without the new backend doing anything.
    engine::Director::getInstance()->reset();
    HostConfig quits;
    quits.quitOnBack = true;
    // Installed headless, where the default is to stay, so the quit can come only from the
    // configuration.
    install(quits);
    Host::backButtonClicked();
    EXPECT_TRUE(ending());
}

TEST_F(DesktopHostBackendTest, BackButtonDefaultsFollowTheRunKind) {
    // The headless half runs first because it leaves the director not ending, so no reset is
    // needed before the window half.
    install({}, /*headless=*/true);
    Host::backButtonClicked();
    EXPECT_FALSE(ending());
    install({}, /*headless=*/false);
    Host::backButtonClicked();
    EXPECT_TRUE(ending());
}

TEST_F(DesktopHostBackendTest, ShowAppAcceptsOnlyPackageNames) {
    struct Case {
        const char* id;
        bool accepted;
    };
    // The accepted names cover an underscore, a digit after the first letter and the shortest
    // form. The refused ones cover a single part, empty parts, parts starting with a digit, and
    // characters such as spaces, line breaks and slashes.
    for (Case c :
         {Case{"com.example.app", true}, Case{"com.tz.Game_2", true}, Case{"a.b", true},
          Case{"com", false}, Case{"", false}, Case{"com..app", false}, Case{".com.app", false},
          Case{"com.app.", false}, Case{"1com.app", false}, Case{"com.2app", false},
          Case{"com.app; rm -rf ~", false}, Case{"com.app\nINJECTED", false},
          Case{"$(reboot).x", false}, Case{"../../etc.passwd", false}}) {
        EXPECT_EQ(DesktopHostBackend::isPackageName(c.id), c.accepted) << c.id;
    }
    // Well formed except for its length: 2 + 300 = 302 characters, over the limit of 255.
    EXPECT_FALSE(DesktopHostBackend::isPackageName("a." + std::string(300, 'b')));

    install({});
    engine::LogCapture logs;
    // True although the identifier is refused, since the result says only that the method exists.
    // The log must mention the refusal without repeating any of the identifier.
    EXPECT_TRUE(Host::showApp("com.example.app; touch /tmp/x"));
    EXPECT_TRUE(logs.contains("refused"));
    EXPECT_FALSE(logs.contains("touch"));
    // Empties the capture, so the last check sees only what the accepted call logs.
    logs.clear();
    Host::showApp("com.example.app");
    EXPECT_TRUE(logs.contains("showApp com.example.app"));
}

// The game has asked a grown-up before it calls showApp; the host opens the page in a window.
TEST_F(DesktopHostBackendTest, ShowAppOpensTheStorePageOnlyInAWindow) {
    struct Run {
        bool headless;
        const char* id;
        bool opened;
    };
    // The third identifier would add a second parameter to the page's address; it is tried with a
    // window, so only the name check can stop it.
    for (Run r : {Run{true, "com.example.app", false}, Run{false, "com.example.app", true},
                  Run{false, "com.example.app&x=1", false}}) {
        SCOPED_TRACE(std::string(r.id) + (r.headless ? " headless" : " window"));
        DesktopHostBackend* backend = install({}, r.headless);
        std::vector<std::string> opened;
        // Stands in for the browser and records addresses. It refers to a vector local to this
        // pass, which is why each pass installs a new backend.
        backend->setOpenPage([&](const std::string& url) { opened.push_back(url); });
        std::vector<nlohmann::json> events;
        int sink = engine::addTraceSink([&](const nlohmann::json& e) { events.push_back(e); });
        EXPECT_TRUE(Host::showApp(r.id));
        // The sink refers to `events`, so it has to go before that vector does.
        engine::removeTraceSink(sink);
        std::vector<std::string> page;
        if (r.opened) page.push_back(DesktopHostBackend::storePage("com.example.app"));
        // Comparing whole lists checks the address and also that the page was opened once, or not
        // at all.
        EXPECT_EQ(opened, page);
        ASSERT_EQ(events.size(), 1u);  // the call is recorded however it ends
        EXPECT_EQ(events[0]["arg"], r.id);
    }
    EXPECT_EQ(DesktopHostBackend::storePage("com.example.app"),
              "https://play.google.com/store/apps/details?id=com.example.app");
}

TEST_F(DesktopHostBackendTest, PrivacyAndAgreementHeadlessAreTracedOnly) {
    install({});
    std::vector<nlohmann::json> events;
    int sink = engine::addTraceSink([&](const nlohmann::json& e) { events.push_back(e); });
    engine::LogCapture logs;
    EXPECT_TRUE(Host::showPrivcyDlg(1));
    EXPECT_TRUE(Host::showCommAgent(0));
    engine::removeTraceSink(sink);
    // One event for each call, although no message box can appear without a window.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["method"], "showPrivcyDlg");
    EXPECT_EQ(events[1]["method"], "showCommAgent");
    EXPECT_TRUE(logs.contains("Privacy requested"));
    EXPECT_TRUE(logs.contains("User agreement requested"));
}

TEST_F(DesktopHostBackendTest, TextsAreBuiltIn) {
    // One word is looked for in each text instead of the full wording, so the texts can be edited
    // as long as that word stays.
    EXPECT_NE(std::string(DesktopTexts::privacy()).find("settings"), std::string::npos);
    EXPECT_NE(std::string(DesktopTexts::agreement()).find("agreement"), std::string::npos);
}

}  // namespace
