#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestPictures.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr int kSide = 24;

// Every pixel different, so that a wrong row or channel shows.
Color4B pattern(int x, int y) {
    return Color4B{uint8_t(x * 10), uint8_t(y * 10), uint8_t(x * y), uint8_t(255 - x - y)};
}

class TexturePreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().setSearchPaths({dir.path()});
        for (const char* name : {"a.png", "b.png", "c.png"})
            test::writeFile(dir.file(name), test::pngBytes(kSide, kSide, pattern));
        renderer->setProjection(Rect(0, 0, kSide, kSide), PixelRect{0, 0, kSide, kSide});
    }
    void TearDown() override { FileUtils::instance().setSearchPaths({}); }

    // The picture drawn over the whole screen, as the screen then shows it.
    PixelBuffer drawn(Texture* texture) {
        renderer->beginFrame(Color4B{0, 0, 0, 255});
        const Vec2 corners[4] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}};
        renderer->drawQuad(texture, corners, Rect(0, 0, kSide, kSide), Color4B{255, 255, 255, 255});
        renderer->flush();
        PixelBuffer shot;
        EXPECT_TRUE(renderer->readPixels(shot));
        return shot;
    }
    // Until the worker has decoded everything handed to it (a test has no frame budget).
    void uploadAll(TextureCache& cache) {
        while (cache.preloadsPending() > 0) cache.uploadReady(0);
    }

    test::TempDir dir;
    std::unique_ptr<Renderer> renderer = Renderer::createSoftware(kSide, kSide);
    const std::vector<std::string> names = {"a.png", "b.png", "c.png"};
};

TEST_F(TexturePreloadTest, PreloadedPicturesDrawTheSamePixelsAsDecodingAtTheDraw) {
    TextureCache plain(renderer.get());
    Texture* synchronous = plain.addImage("a.png");
    ASSERT_NE(synchronous, nullptr);
    PixelBuffer expected = drawn(synchronous);

    TextureCache cache(renderer.get());
    cache.preload(names);
    EXPECT_EQ(cache.size(), 3u);
    uploadAll(cache);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Texture* texture = cache.addImage(name);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isDecoded());
        EXPECT_EQ(texture->width(), kSide);
        EXPECT_EQ(drawn(texture).rgba, expected.rgba);
    }
}

// A draw that comes before the worker is done takes the decode over or waits for it.
TEST_F(TexturePreloadTest, APictureDrawnBeforeItsDecodeFinishedIsRight) {
    TextureCache plain(renderer.get());
    PixelBuffer expected = drawn(plain.addImage("a.png"));
    for (int round = 0; round < 20; ++round) {
        TextureCache cache(renderer.get());
        cache.preload(names);
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            Texture* texture = cache.addImage(*it);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(drawn(texture).rgba, expected.rgba);
        }
        EXPECT_EQ(cache.uploadReady(0), 0u);
        EXPECT_EQ(cache.preloadsPending(), 0u);
    }
}

TEST_F(TexturePreloadTest, UploadsStopAtTheBudgetButTakeAtLeastOnePicture) {
    TextureCache cache(renderer.get());
    cache.preload(names);
    size_t uploaded = 0;
    while (uploaded == 0) uploaded = cache.uploadReady(1);
    EXPECT_EQ(uploaded, 1u);
    int decoded = 0;
    for (const std::string& name : names) decoded += cache.getTextureForKey(name)->isDecoded();
    EXPECT_EQ(decoded, 1);
    EXPECT_EQ(cache.preloadsPending(), 2u);
}

// A large picture goes up a slice of rows a frame; the slices make the very picture a
// direct load makes.
TEST_F(TexturePreloadTest, APictureUploadedInSlicesDrawsTheSamePixels) {
    TextureCache plain(renderer.get());
    PixelBuffer expected = drawn(plain.addImage("a.png"));
    TextureCache cache(renderer.get());
    cache.preload(std::vector<std::string>{"a.png"});
    Texture* texture = cache.getTextureForKey("a.png");
    ASSERT_NE(texture, nullptr);
    const size_t row = kSide * 4;
    size_t first = 0;
    while ((first = texture->uploadDecodedRows(5 * row)) == 0) std::this_thread::yield();
    std::vector<size_t> slices = {first};
    while (!texture->isDecoded()) {
        EXPECT_TRUE(texture->isWaitingForDecode());
        slices.push_back(texture->uploadDecodedRows(5 * row));
    }
    EXPECT_EQ(slices, (std::vector<size_t>{5 * row, 5 * row, 5 * row, 5 * row, 4 * row}));
    EXPECT_EQ(texture->uploadDecodedRows(5 * row), 0u);  // nothing left
    EXPECT_EQ(drawn(texture).rgba, expected.rgba);
    // A budget under one row still moves: one row a call.
    TextureCache tiny(renderer.get());
    tiny.preload(std::vector<std::string>{"b.png"});
    Texture* b = tiny.getTextureForKey("b.png");
    while (b->uploadDecodedRows(1) == 0) std::this_thread::yield();
    int calls = 1;
    while (!b->isDecoded()) calls += b->uploadDecodedRows(1) == row;
    EXPECT_EQ(calls, kSide);
}

// The cache's frame budget spreads a picture over calls, and a draw in the middle finishes
// it at once.
TEST_F(TexturePreloadTest, APictureDrawnHalfUploadedIsFinishedAtOnce) {
    TextureCache plain(renderer.get());
    PixelBuffer expected = drawn(plain.addImage("c.png"));
    TextureCache cache(renderer.get());
    cache.preload(std::vector<std::string>{"c.png"});
    Texture* texture = cache.getTextureForKey("c.png");
    const size_t halfPicture = kSide * 4 * kSide / 2;
    while (!texture->isWaitingForDecode() || texture->uploadDecodedRows(0) == 0)
        std::this_thread::yield();                  // the first row is up
    EXPECT_EQ(cache.uploadReady(halfPicture), 0u);  // rows 1 to 12: not yet complete
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_EQ(cache.preloadsPending(), 1u);
    EXPECT_EQ(drawn(cache.addImage("c.png")).rgba, expected.rgba);
    EXPECT_TRUE(texture->isDecoded());
    EXPECT_EQ(cache.uploadReady(halfPicture), 0u);
    EXPECT_EQ(cache.preloadsPending(), 0u);
}

// A picture preloaded for the next scene stays through that scene's change even if nothing
// holds it yet, and goes at the change after.
TEST_F(TexturePreloadTest, AnUnusedPreloadGoesAtTheSecondSceneChange) {
    TextureCache cache(renderer.get());
    cache.preload(std::vector<std::string>{"a.png"});
    RefPtr<Texture> held = cache.addImage("b.png");
    EXPECT_EQ(cache.releaseUnused(1.0), 0u);
    EXPECT_NE(cache.getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache.releaseUnused(2.0), 1u);
    EXPECT_EQ(cache.getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("b.png"), held.get());
    EXPECT_EQ(cache.preloadsPending(), 0u);
}

TEST_F(TexturePreloadTest, ABrokenPreloadIsLoggedOnceAndAMissingOneIsLookedForAgainAtItsDraw) {
    std::vector<uint8_t> cut = test::pngBytes(kSide, kSide, pattern);
    cut.resize(cut.size() / 2);
    test::writeFile(dir.file("cut.png"), cut);
    TextureCache cache(renderer.get());
    LogCapture logs;
    cache.preload(std::vector<std::string>{"missing.png", "late.png", "cut.png"});
    uploadAll(cache);
    Texture* texture = cache.addImage("cut.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->sdl(), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("cut.png"));

    // A picture that arrives after its preload (as on the page) shows at its draw; one still
    // missing then is reported there.
    test::writeFile(dir.file("late.png"), test::pngBytes(kSide, kSide, pattern));
    Texture* late = cache.addImage("late.png");
    ASSERT_NE(late, nullptr);
    EXPECT_NE(late->sdl(), nullptr);
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_TRUE(logs.contains("missing.png"));
}

// The cache going while its worker still has pictures to decode: no thread left behind,
// nothing touched after it is gone (the sanitizer builds check the second part).
TEST_F(TexturePreloadTest, ACacheGoesCleanlyWithDecodesInFlight) {
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back(names[i % 3]);
    for (int round = 0; round < 10; ++round) {
        TextureCache cache(renderer.get());
        cache.preload(many);
        cache.uploadReady(0);
    }
    TextureCache cache(renderer.get());
    cache.preload(names);
    cache.removeAll();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.preloadsPending(), 0u);
}

// Jobs still queued when the worker stops are decoded by whoever takes them.
TEST(PictureDecoderTest, AJobTheWorkerNeverReachedIsDecodedByItsTaker) {
    std::vector<std::shared_ptr<DecodeJob>> jobs;
    {
        PictureDecoder decoder;
        for (int i = 0; i < 30; ++i) {
            jobs.push_back(std::make_shared<DecodeJob>(test::pngBytes(kSide, kSide, pattern),
                                                       ImageFormat::Png));
            decoder.submit(jobs.back());
        }
    }
    for (auto& job : jobs) {
        std::string why;
        std::unique_ptr<Image> image = job->take(why);
        ASSERT_NE(image, nullptr) << why;
        EXPECT_EQ(image->width(), kSide);
    }
}

#if defined(__linux__)
// The worker gives way to the frame: it runs niced, found by its name.
TEST(PictureDecoderTest, TheWorkerRunsBehindTheFrame) {
    auto niceOf = [](const std::string& task) {
        std::ifstream stat(task + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        for (int i = 3; i < 19 && fields >> field;) ++i;  // state is field 3, nice field 19
        int nice = 0;
        fields >> nice;
        return nice;
    };
    PictureDecoder decoder;
    auto job = std::make_shared<DecodeJob>(test::pngBytes(kSide, kSide, pattern), ImageFormat::Png);
    decoder.submit(job);
    while (!job->isDone()) std::this_thread::yield();
    int workers = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != PictureDecoder::kThreadName) continue;
        ++workers;
        EXPECT_EQ(niceOf(task.path()), niceOf("/proc/self") + PictureDecoder::kNice);
    }
    EXPECT_EQ(workers, 1);
}
#endif

}  // namespace
}  // namespace engine
