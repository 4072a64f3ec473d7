/*
 * Resets the state that promotion tests share and offers their common steps. SetUp renews the
 * network client, forgets the app list, points it at the /good/ list and empties the icon cache,
 * all of which would otherwise carry over within the process. Tests then open the panel with
 * startWithButton and pressMoreApps, and let waitForHttp run frames until nothing is pending. The
 * server process lives for a whole suite, the client for one test.
 */
#include "game/promo/tests/PromoTestServer.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/promo/MAppmodel.h"
#include "game/promo/UIDating.h"
#include "game/promo/UIDtBtn.h"

namespace promotest {

PromoTestServer* PromoTest::server_ = nullptr;

void PromoTest::SetUpTestSuite() { server_ = new PromoTestServer(); }

void PromoTest::TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
}

void PromoTest::SetUp() {
    GameSceneTest::SetUp();
    ASSERT_GT(server_->port(), 0) << "the local promotion server did not start";
    // Unfinished requests of an earlier test go with the old client; the limits are then set on
    // the new one.
    engine::HttpClient::destroyInstance();
    engine::HttpClient::Limits limits;
    limits.connectTimeoutSeconds = 2;
    // Well below the 8 s that waitForHttp allows by default, so a stalled transfer ends as a
    // failed request before the wait gives up.
    limits.totalTimeoutSeconds = 2;
    engine::HttpClient::getInstance()->setLimits(limits);
    PromoData::forget();
    PromoData::setServerBase(server_->url("/good/"));
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(engine::FileUtils::instance().writablePath())) {
        // These are the two endings a cached icon can have. One left over would let a test find
        // its icon without a request; other files stay.
        std::string ending = entry.path().extension().string();
        if (ending == ".png" || ending == ".jpg") fs::remove(entry.path());
    }
}

void PromoTest::TearDown() {
    // Pending requests hold panels and icons: they go before the scene graph does.
    engine::HttpClient::destroyInstance();
    GameSceneTest::TearDown();
}

bool PromoTest::waitForHttp(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (engine::HttpClient::getInstance()->pendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frames(1);
    }
    return true;
}

void PromoTest::startWithButton() {
    engine::Scene* scene = engine::Scene::create();
    UIDtBtn::PopDating(scene);
    // The first scene of a test has to be started. Later calls, as in a loop over several servers,
    // replace the running one, and the extra frame lets the change take effect.
    if (!engine::Director::getInstance()->getRunningScene()) {
        start(scene);
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
    frames(1);
}

UIDating* PromoTest::pressMoreApps() {
    engine::Node* button = findTag(UIDtBtn::kButtonTag);
    // The ASSERT macros need a function that returns void, so a missing button is recorded here
    // and handed on as nullptr for the caller to check.
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    int before = panelCount();
    tapNode(button);
    EXPECT_EQ(panelCount(), before + 1);
    return panel();
}

UIDating* PromoTest::panel() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    UIDating* last = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<UIDating*>(child)) last = found;
    return last;
}

int PromoTest::panelCount() const {
    int count = 0;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (dynamic_cast<UIDating*>(child)) ++count;
    return count;
}

int PromoTest::requestsSent() const {
    int count = 0;
    // Matches the whole log text, so the count depends on that wording; clearEvents starts it
    // again from zero.
    for (const auto& e : events("log"))
        if (e.value("text", "") == "loadNetApp...request from server!") ++count;
    return count;
}

std::vector<int> PromoTest::adCodes() const {
    std::vector<int> codes;
    for (const auto& call : host->callsOf("showOrHideAd"))
        codes.push_back(std::get<int>(call.args.at(0)));
    return codes;
}

}  // namespace promotest
