/*
 * Checks how TextureCache resolves names, shares textures, reports failures and puts off decoding.
 * The fixture points the global search path at a temporary directory holding a small picture and
 * gives each test a software renderer. Tests then build their own cache, add pictures by short
 * name or full path, and look at the returned texture, its decoded state and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestPictures.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().setSearchPaths({dir.path()});
        // Unequal sides, so that swapped width and height would show.
        test::writeFile(dir.file("a.png"),
                        test::pngBytes(5, 7, [](int, int) { return Color4B{}; }));
    }
    // The search paths are process-wide state, so they are emptied for the tests that follow.
    void TearDown() override { FileUtils::instance().setSearchPaths({}); }

    test::TempDir dir;
    // Outlives the cache in each test, which is a local of the test body and so goes first.
    std::unique_ptr<Renderer> renderer = Renderer::createSoftware(32, 32);
};

TEST_F(TextureCacheTest, SharesOneTexturePerFullPath) {
    TextureCache cache(renderer.get());
    Texture* byName = cache.addImage("a.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->width(), 5);
    EXPECT_EQ(byName->height(), 7);
    EXPECT_EQ(byName->path(), dir.file("a.png"));
    EXPECT_EQ(cache.addImage(dir.file("a.png")), byName);
    EXPECT_EQ(cache.getTextureForKey("a.png"), byName);
    EXPECT_EQ(cache.getTextureForKey(dir.file("a.png")), byName);
    EXPECT_EQ(cache.size(), 1u);
    cache.removeAll();
    EXPECT_EQ(cache.getTextureForKey("a.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesAreLoggedOncePerName) {
    test::writeFile(dir.file("broken.png"), {1, 2, 3});
    TextureCache cache(renderer.get());
    LogCapture logs;
    // Three rounds of two failing names ask six times but may leave just two lines.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.addImage("missing.png"), nullptr);
        EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    }
    int missing = 0, broken = 0;
    for (const auto& line : logs.lines()) {
        missing += line.find("missing.png") != std::string::npos;
        broken += line.find("broken.png") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(logs.lines().size(), 2u);
}

TEST_F(TextureCacheTest, PictureThatArrivesLaterIsLoaded) {
    TextureCache cache(renderer.get());
    EXPECT_EQ(cache.addImage("late.png"), nullptr);
    // The earlier miss must not be remembered as final: the same name now has to succeed.
    test::writeFile(dir.file("late.png"), test::pngBytes(2, 2, [](int, int) { return Color4B{}; }));
    EXPECT_NE(cache.addImage("late.png"), nullptr);
}

// `--assets assets` from the build folder: the cache and the picture loader both resolve the
// name, so a relative root must not be applied twice.
TEST_F(TextureCacheTest, LoadsPicturesUnderARelativeRoot) {
    std::filesystem::create_directory(dir.file("rel"));
    test::writeFile(dir.file("rel/b.png"),
                    test::pngBytes(3, 2, [](int, int) { return Color4B{}; }));
    std::filesystem::path before = std::filesystem::current_path();
    // The working directory is changed only around setSearchPaths and put back before the lookup,
    // so "rel" must have been made absolute when it was set.
    std::filesystem::current_path(dir.path());
    FileUtils::instance().setSearchPaths({"rel"});
    std::filesystem::current_path(before);
    TextureCache cache(renderer.get());
    Texture* texture = cache.addImage("b.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->path(), dir.file("rel/b.png"));
}

// A headless run that never draws a picture never pays for decoding it.
TEST_F(TextureCacheTest, PicturesKnowTheirSizeAtOnceAndDecodeWhenFirstDrawn) {
    TextureCache cache(renderer.get());
    Texture* texture = cache.addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 7);
    EXPECT_FALSE(texture->isDecoded());
    // Asking for the SDL texture is what triggers the decoding.
    EXPECT_NE(texture->sdl(), nullptr);
    EXPECT_TRUE(texture->isDecoded());
}

TEST_F(TextureCacheTest, BrokenPixelsBehindAGoodHeaderDrawNothingAndAreLoggedOnce) {
    std::vector<uint8_t> png = test::pngBytes(6, 4, [](int, int) { return Color4B{}; });
    // A PNG states its size near the start, so half the file still yields 6 x 4 while the pixel
    // data is incomplete.
    png.resize(png.size() / 2);
    test::writeFile(dir.file("cut.png"), png);
    TextureCache cache(renderer.get());
    Texture* texture = cache.addImage("cut.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 6);
    // Capturing starts after addImage, so the one line expected comes from the sdl() calls, and
    // the second of them must fail silently.
    LogCapture logs;
    EXPECT_EQ(texture->sdl(), nullptr);
    EXPECT_EQ(texture->sdl(), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("cut.png"));
}

// Downloaded pictures, named by full path, are not the checked asset tree: a cut-off one is
// refused at once.
TEST_F(TextureCacheTest, BrokenPixelsNamedByFullPathAreRefusedAtOnce) {
    std::vector<uint8_t> png = test::pngBytes(6, 4, [](int, int) { return Color4B{}; });
    png.resize(png.size() / 2);
    test::writeFile(dir.file("icon.png"), png);
    TextureCache cache(renderer.get());
    EXPECT_EQ(cache.addImage(dir.file("icon.png")), nullptr);
}

TEST_F(TextureCacheTest, NoRendererGivesNoTextures) {
    TextureCache cache;
    // Failing for want of a renderer must not mark the name as broken, as the same cache loads it
    // below.
    EXPECT_EQ(cache.addImage("a.png"), nullptr);
    cache.setRenderer(renderer.get());
    EXPECT_NE(cache.addImage("a.png"), nullptr);
}

}  // namespace
}  // namespace engine
