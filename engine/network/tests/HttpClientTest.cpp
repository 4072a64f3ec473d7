/*
 * Runs HttpClient against a local server and checks what the callbacks receive, on which thread,
 * and when the callback's target is freed. The tests share one server process-wide, but each gets
 * a fresh client with short limits. There is no frame loop here, so pumpUntil stands in for it by
 * dispatching responses and draining the autorelease pool. The lifetime tests depend on that
 * drain, since the pool holds a reference to each created request.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "testsupport/LocalServer.h"

namespace engine {
namespace {

struct Outcome {
    bool delivered = false;
    bool onMainThread = false;
    long code = 0;
    bool succeed = false;
    std::string error;
    std::string body;
};

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new testsupport::LocalServer({HTTP_TEST_SERVER}); }
    static void TearDownTestSuite() { delete server_; }

    // The 2 s limits let the stalled and dripping cases fail well inside the 20 s that pumpUntil
    // waits.
    void SetUp() override {
        ASSERT_GT(server_->port(), 0) << "the local test server did not start";
        HttpClient::Limits limits;
        limits.connectTimeoutSeconds = 2;
        limits.totalTimeoutSeconds = 2;
        limits.maxBodyBytes = 1024 * 1024;
        HttpClient::getInstance()->setLimits(limits);
    }
    // Destroying the client also discards the limits and any request a failed test left pending.
    void TearDown() override { HttpClient::destroyInstance(); }

    // Sends one request and pumps deliveries as the frame loop would.
    Outcome fetch(const std::string& url, HttpRequest::Type type = HttpRequest::Type::Get,
                  const std::string& body = "") {
        Outcome outcome;
        auto mainThread = std::this_thread::get_id();
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(type);
        if (!body.empty()) request->setRequestData(body.data(), body.size());
        request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
            outcome.delivered = true;
            outcome.onMainThread = std::this_thread::get_id() == mainThread;
            outcome.code = response->getResponseCode();
            outcome.succeed = response->isSucceed();
            outcome.error = response->getErrorBuffer();
            // Copied out because the outcome is examined after the callback has returned, when the
            // response may be gone.
            outcome.body.assign(response->body().begin(), response->body().end());
        });
        HttpClient::getInstance()->send(request);
        pumpUntil([&] { return outcome.delivered; });
        return outcome;
    }

    // Gives up after 20 s without failing the test, so callers must check for themselves that the
    // awaited event happened.
    template <typename Done>
    void pumpUntil(Done done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < until) {
            HttpClient::getInstance()->dispatchResponses();
            // Drained after dispatching, as at the end of a frame, so that autoreleased requests
            // are really freed.
            AutoreleasePool::instance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        AutoreleasePool::instance().drain();
    }

    // Static because googletest builds a new fixture object for each test, while the server serves
    // the whole suite.
    static testsupport::LocalServer* server_;
};

testsupport::LocalServer* HttpClientTest::server_ = nullptr;

TEST_F(HttpClientTest, SuccessDeliversBodyOnTheMainThread) {
    Outcome o = fetch(server_->url("/ok"));
    ASSERT_TRUE(o.delivered);
    EXPECT_TRUE(o.onMainThread);
    EXPECT_TRUE(o.succeed);
    EXPECT_EQ(o.code, 200);
    EXPECT_EQ(o.body, "hello");

    Outcome echoed = fetch(server_->url("/echo"), HttpRequest::Type::Post, "a=1&b=2");
    EXPECT_TRUE(echoed.succeed);
    EXPECT_EQ(echoed.body, "a=1&b=2");

    // Receiving the body of /ok with success shows that the redirect was followed and not reported
    // as the result.
    Outcome redirected = fetch(server_->url("/to-ok"));
    EXPECT_TRUE(redirected.succeed);
    EXPECT_EQ(redirected.body, "hello");
}

TEST_F(HttpClientTest, FailuresEndWithTheirErrorText) {
    // A port that was free a moment ago: nothing listens there.
    std::string refused =
        "http://127.0.0.1:" + std::to_string(testsupport::LocalServer::refusedPort()) + "/";

    // The expected code is the last status received, even though the request fails: 0 if none
    // came, 302 for a redirect that was refused, 200 when the headers arrived but the body was cut
    // off.
    struct Case {
        std::string name, url;
        long code;
    };
    const Case cases[] = {
        {"not found", server_->url("/missing"), 404},
        {"server error", server_->url("/error"), 500},
        {"refused", refused, 0},
        {"stalled", server_->url("/stall"), 0},
        {"dripping", server_->url("/drip"), 200},
        {"redirect to file", server_->url("/to-file"), 302},
        {"over the cap", server_->url("/big"), 200},
        {"over the cap without a length", server_->url("/big-unsized"), 200},
        {"not http", "file:///etc/passwd", 0},
    };
    // The failures are logged, and only from the main thread: the log's sinks are not shared.
    auto mainThread = std::this_thread::get_id();
    // Atomic because a line logged from the worker, the very thing being tested for, would reach
    // the sink on another thread.
    std::atomic<int> logged{0}, loggedElsewhere{0};
    int sink = addLogSink([&](const std::string& line) {
        if (line.find("failed") == std::string::npos) return;
        ++(std::this_thread::get_id() == mainThread ? logged : loggedElsewhere);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = fetch(c.url);
        ASSERT_TRUE(o.delivered);
        EXPECT_TRUE(o.onMainThread);
        EXPECT_FALSE(o.succeed);
        EXPECT_FALSE(o.error.empty());
        EXPECT_EQ(o.code, c.code);
        // Covers the partial bodies and error pages too: none of their bytes may reach the
        // callback.
        EXPECT_TRUE(o.body.empty());
    }
    removeLogSink(sink);
    // Nine cases must give exactly nine failure lines, so a failure logged twice is caught as
    // well.
    EXPECT_EQ(logged, int(std::size(cases)));
    EXPECT_EQ(loggedElsewhere, 0);
}

// Reports its own destruction through a flag, which must outlive the object.
class Watched : public Ref {
public:
    explicit Watched(bool* gone) : gone_(gone) {}
    ~Watched() override { *gone_ = true; }

private:
    bool* gone_;
};

TEST_F(HttpClientTest, RequestKeepsItsTargetAliveUntilDelivery) {
    bool gone = false;
    bool delivered = false;
    auto* target = new Watched(&gone);
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server_->url("/ok"));
    request->setResponseCallback(target, [&](HttpClient*, HttpResponse*) { delivered = true; });
    // The test's own reference goes here, leaving the one the request took in setResponseCallback.
    target->release();  // the target's owner lets go while the fetch is pending
    EXPECT_FALSE(gone);
    HttpClient::getInstance()->send(request);
    pumpUntil([&] { return delivered; });
    EXPECT_TRUE(delivered);
    // Holds only if the client, the response and the pool have all let go of the request, and the
    // request of its target.
    EXPECT_TRUE(gone);
}

TEST_F(HttpClientTest, PendingRequestsEndCleanlyOnShutdown) {
    bool gone = false;
    bool delivered = false;
    auto* target = new Watched(&gone);
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server_->url("/stall"));
    request->setResponseCallback(target, [&](HttpClient*, HttpResponse*) { delivered = true; });
    target->release();
    HttpClient::getInstance()->send(request);
    HttpClient::getInstance()->send(HttpRequest::create());  // queued behind the stalled one
    HttpClient::destroyInstance();  // aborts the transfer in flight instead of waiting for it
    // The client has dropped its references, but the pool still holds the request, and through it
    // the target, until this drain.
    AutoreleasePool::instance().drain();
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace engine
