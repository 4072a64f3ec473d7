// The panel in the real game binary against tools/promo-server: a second run over the same
// writable directory shows the icons the first one fetched without asking for them again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/automation/tests/LumafieldProcess.h"
#include "game/promo/tests/PromoTestServer.h"
#include "testsupport/TempDir.h"

namespace promotest {
namespace {

using nlohmann::json;

// The sample list fills these slots of tab 1.
constexpr int kListedSlots = 5;

// Walks the dumped tree depth first and takes the texture of each node of the given type. A
// matching node without a texture adds an empty string, so the result has one entry for each
// match.
void collect(const json& node, const char* type, std::vector<std::string>& textures) {
    if (node.value("type", "") == type) textures.push_back(node.value("texture", ""));
    for (const json& child : node.value("children", json::array())) collect(child, type, textures);
}

class PromoRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Port 0 leaves the choice of a free port to the system; url() then has to supply the real
        // one. One server serves the whole suite.
        server_ = new PromoTestServer({PROMO_TOOL_SERVER, "--port", "0"});
    }
    static void TearDownTestSuite() { delete server_; }

    // Each run gets the same data directory and the same server, so an icon the second run shows
    // without a request can only come from a file the first one left.
    std::unique_ptr<engine::testing::LumafieldProcess> run() {
        auto game = std::make_unique<engine::testing::LumafieldProcess>(std::vector<std::string>{
            "--headless", "--control", "--scene", "HomeLayer", "--data-dir", data_.path().string(),
            "--promo-base", server_->url("/")});
        game->send("advance 0.5");
        game->send("tap 900 270");  // the more-apps button
        return game;
    }
    // Frames on until `done` or 10 s of real time; the network runs on real time.
    static bool runUntil(engine::testing::LumafieldProcess& game,
                         const std::function<bool()>& done) {
        // A steady clock, so that a change of the system time neither cuts the wait short nor
        // stretches it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            game.send("advance 0.05");
        }
        return true;
    }
    int cachedIcons() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
            if (entry.path().extension() == ".png") ++count;
        return count;
    }
    // Lists the texture of every icon sprite in the tree, built-in pictures included; the caller
    // has to tell them apart by path.
    static std::vector<std::string> icons(engine::testing::LumafieldProcess& game) {
        std::vector<std::string> textures;
        collect(game.send("dump")["tree"], "DtModel", textures);
        return textures;
    }
    static int httpEvents(engine::testing::LumafieldProcess& game) {
        int count = 0;
        json answer = game.send("events");  // kept: the loop must not run over a temporary
        for (const json& e : answer["events"])
            if (e.value("ev", "") == "http") ++count;
        return count;
    }

    static PromoTestServer* server_;
    testsupport::TempDir data_{"lumafield-promo-run"};
};

PromoTestServer* PromoRunTest::server_ = nullptr;

TEST_F(PromoRunTest, ASecondRunShowsTheCachedIconsWithoutFetchingThem) {
    ASSERT_GT(server_->port(), 0) << "tools/promo-server did not start";
    {
        auto first = run();
        // Waits for the files rather than for the pictures on screen, because the files are what
        // the second run depends on.
        EXPECT_TRUE(runUntil(*first, [&] { return cachedIcons() == kListedSlots; }));
        first->send("advance 0.2");
        first->send("quit");
        // The first process has to be gone before the second starts, so that the two never use the
        // directory at the same time.
        EXPECT_EQ(first->wait(), 0);
    }
    auto second = run();
    int requests = 0;
    // The count is added up over the rounds because the events are asked for again each time. The
    // total of 1 below relies on an answer holding only what is new since the last one.
    ASSERT_TRUE(runUntil(*second, [&] { return (requests += httpEvents(*second)) > 0; }));
    // Gives a stray icon request real time to go out, and then frames to be reported, before the
    // final count.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    second->send("advance 0.3");
    EXPECT_EQ(requests + httpEvents(*second), 1) << "only the list is asked for";

    int fromCache = 0;
    // A cached icon's texture name is its full path in the data directory, while a built-in one
    // starts with gmore/, so the prefix separates the two.
    for (const std::string& texture : icons(*second))
        if (texture.starts_with(data_.path().string())) ++fromCache;
    EXPECT_EQ(fromCache, kListedSlots);
    second->send("quit");
    EXPECT_EQ(second->wait(), 0);
}

}  // namespace
}  // namespace promotest
