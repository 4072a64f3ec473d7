#pragma once

#include <string>
#include <utility>
#include <vector>

#include "testsupport/GameSceneTest.h"
#include "testsupport/LocalServer.h"

class UIDating;

namespace promotest {

// A local promotion server as a child process: promo_test_server.py unless another
// script (with its arguments) is named.
class PromoTestServer : public testsupport::LocalServer {
public:
    explicit PromoTestServer(std::vector<std::string> command = {PROMO_TEST_SERVER})
        : LocalServer(std::move(command)) {}
};

// A fresh install, as GameSceneTest, with the promotion server running, short network
// time-outs, an empty icon cache and the app list of a new process.
class PromoTest : public gametest::GameSceneTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static PromoTestServer& server() { return *server_; }
    // Every response delivered, or false after `seconds` of real time.
    bool waitForHttp(double seconds = 8);
    // A new scene with the more-apps button, running; the button's tap opens the panel.
    void startWithButton();
    UIDating* pressMoreApps();
    // The topmost panel of the running scene, or nullptr.
    UIDating* panel() const;
    int panelCount() const;
    int requestsSent() const;
    std::vector<int> adCodes() const;

private:
    static PromoTestServer* server_;
};

}  // namespace promotest
