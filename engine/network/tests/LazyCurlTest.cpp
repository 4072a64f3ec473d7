// Its own test binary, so that no other test has sent a request in this process before.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/network/HttpClient.h"

namespace engine {
namespace {

// Looks through the process's memory map, which Linux offers as a text file. Where that file
// cannot be opened, no line is read and the answer is false.
bool libcurlMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/libcurl") != std::string::npos) return true;
    return false;
}

TEST(LazyCurlTest, LibcurlIsLoadedWithTheFirstRequestAndNotBefore) {
    ASSERT_FALSE(libcurlMapped()) << "libcurl is loaded at start";
    HttpClient* client = HttpClient::getInstance();
    client->setLimits(HttpClient::Limits{});
    EXPECT_FALSE(libcurlMapped()) << "making the client loaded libcurl";

    bool delivered = false;
    // Starts as true so that the check at the end proves the callback wrote the failure.
    bool succeed = true;
    HttpRequest* request = HttpRequest::create();
    request->setUrl("http://127.0.0.1:1/");  // nothing listens there: refused at once
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        delivered = true;
        succeed = response->isSucceed();
    });
    client->send(request);
    // No wait is needed: send() loads the library on the calling thread before it returns.
    EXPECT_TRUE(libcurlMapped());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // No frames run here, so the test delivers responses itself, and the deadline keeps a lost
    // response from hanging it.
    while (!delivered && std::chrono::steady_clock::now() < until) {
        client->dispatchResponses();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(succeed);
    // The callback refers to local variables, so the client lets go of anything still pending
    // before they go out of scope.
    HttpClient::destroyInstance();
    AutoreleasePool::instance().drain();
}

}  // namespace
}  // namespace engine
