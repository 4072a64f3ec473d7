/*
 * Checks how TextureCache turns a name into one shared Texture: how names resolve to files, when
 * pixels are decoded, what is logged on failure and which resolution set is chosen. Each test
 * writes small pictures into a temporary folder, points the FileUtils search path at it and asks a
 * local cache for them. Loading takes two steps for pictures found by search path: addImage gives
 * the size, and the first sdl() call or a preload gives the pixels. The later tests add a folder
 * of double-size pictures and set the projection before loading, since the pixels per design unit
 * decide which file is used.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestPictures.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"

namespace engine {
namespace {

// Caches are locals of the test bodies and hold a plain pointer to the renderer. As a fixture
// member, the renderer outlives them.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().setSearchPaths({dir.path()});
        // Width and height differ, so a mix-up of the two would show in the size checks.
        test::writeFile(dir.file("a.png"),
                        test::pngBytes(5, 7, [](int, int) { return Color4B{}; }));
    }
    // FileUtils is a single instance shared by the whole process, so a search path left in place
    // would carry over into the next test.
    void TearDown() override { FileUtils::instance().setSearchPaths({}); }

    test::TempDir dir;
    std::unique_ptr<Renderer> renderer = Renderer::createSoftware(32, 32);
};

TEST_F(TextureCacheTest, SharesOneTexturePerFullPath) {
    TextureCache cache(renderer.get());
    Texture* byName = cache.addImage("a.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->width(), 5);
    EXPECT_EQ(byName->height(), 7);
    EXPECT_EQ(byName->path(), dir.file("a.png"));
    // The full path and the bare name must reach the same entry, hence the same pointer and a size
    // of 1.
    EXPECT_EQ(cache.addImage(dir.file("a.png")), byName);
    EXPECT_EQ(cache.getTextureForKey("a.png"), byName);
    EXPECT_EQ(cache.getTextureForKey(dir.file("a.png")), byName);
    EXPECT_EQ(cache.size(), 1u);
    // Nothing here holds a reference of its own, so byName must not be used after this call.
    cache.removeAll();
    EXPECT_EQ(cache.getTextureForKey("a.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesAreLoggedOncePerName) {
    // Three bytes are too few even for a PNG header, so addImage itself fails, unlike with the cut
    // pictures below whose header is whole.
    test::writeFile(dir.file("broken.png"), {1, 2, 3});
    TextureCache cache(renderer.get());
    LogCapture logs;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.addImage("missing.png"), nullptr);
        EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    }
    int missing = 0, broken = 0;
    for (const auto& line : logs.lines()) {
        // Each comparison adds 0 or 1, which counts the lines that name the picture. The total of
        // two lines further down rules out messages that name neither.
        missing += line.find("missing.png") != std::string::npos;
        broken += line.find("broken.png") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(logs.lines().size(), 2u);
}

// Only the log message is limited to once per name. The failure itself must not be remembered, or
// the second call would return null although the file now exists.
TEST_F(TextureCacheTest, PictureThatArrivesLaterIsLoaded) {
    TextureCache cache(renderer.get());
    EXPECT_EQ(cache.addImage("late.png"), nullptr);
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
    // The working directory is the temporary folder only while the search path is set. The lookup
    // runs after it has been put back, so "rel" must have been made absolute in setSearchPaths to
    // be found at all.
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
    // The size is known while no pixels are decoded yet. Asking for the SDL texture is what sets
    // off the decode.
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_NE(texture->sdl(), nullptr);
    EXPECT_TRUE(texture->isDecoded());
}

TEST_F(TextureCacheTest, BrokenPixelsBehindAGoodHeaderDrawNothingAndAreLoggedOnce) {
    std::vector<uint8_t> png = test::pngBytes(6, 4, [](int, int) { return Color4B{}; });
    // A PNG begins with its header, so half the file still tells the size of 6 x 4 while the pixel
    // data is incomplete.
    png.resize(png.size() / 2);
    test::writeFile(dir.file("cut.png"), png);
    TextureCache cache(renderer.get());
    Texture* texture = cache.addImage("cut.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 6);
    // Capturing starts after addImage, so the one line counted comes from the decode. Two sdl()
    // calls with one message show that a failed decode is not reported again.
    LogCapture logs;
    EXPECT_EQ(texture->sdl(), nullptr);
    EXPECT_EQ(texture->sdl(), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("cut.png"));
}

// Downloaded pictures, named by full path, are not the checked asset tree: a cut-off one is
// refused at once.
TEST_F(TextureCacheTest, BrokenPixelsNamedByFullPathAreRefusedAtOnce) {
    // The bytes are cut just as in the test before. Only the naming differs, so the null result
    // shows that a full path makes addImage check the pixels before it returns.
    std::vector<uint8_t> png = test::pngBytes(6, 4, [](int, int) { return Color4B{}; });
    png.resize(png.size() / 2);
    test::writeFile(dir.file("icon.png"), png);
    TextureCache cache(renderer.get());
    EXPECT_EQ(cache.addImage(dir.file("icon.png")), nullptr);
}

// A call without a renderer must leave no lasting failure behind, since the same name has to load
// once a renderer is set.
TEST_F(TextureCacheTest, NoRendererGivesNoTextures) {
    TextureCache cache;
    EXPECT_EQ(cache.addImage("a.png"), nullptr);
    cache.setRenderer(renderer.get());
    EXPECT_NE(cache.addImage("a.png"), nullptr);
}

// The 2x set sits in "2x/" under the same names, at twice the pixels each way.
class PictureSetTest : public TextureCacheTest {
protected:
    void SetUp() override {
        TextureCacheTest::SetUp();
        std::filesystem::create_directory(dir.file("2x"));
        // Left half red, right half blue, at either size.
        auto halves = [](int w) {
            // The width is captured by value because the returned lambda is used after the outer
            // call, and its parameter, are gone.
            return [w](int x, int) {
                return x < w / 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
            };
        };
        test::writeFile(dir.file("sheet.png"), test::pngBytes(8, 4, halves(8)));
        test::writeFile(dir.file("2x/sheet.png"), test::pngBytes(16, 8, halves(16)));
    }
    // A 960 x 540 design shown on a screen `height` pixels high.
    void showOn(int height) {
        // Only the ratio of pixels to design units matters here; the renderer itself stays 32 x
        // 32. The width is whole-number arithmetic: 768 gives 12288 / 9 = 1365. Call this before
        // loading, as the set is picked from it.
        renderer->setProjection(Rect(0, 0, 960, 540), PixelRect{0, 0, height * 16 / 9, height});
    }
};

TEST_F(PictureSetTest, TheSetFollowsThePixelsADesignUnitCovers) {
    struct Case {
        int screenHeight;
        int pixelWidth;  // of sheet.png as loaded
    };
    const Case cases[] = {
        {540, 8},    // 1 pixel a unit
        {768, 8},    // 1.42
        {810, 8},    // 1.5: the 1x set still
        {1080, 16},  // 2
        {1440, 16},  // 2.67: the largest set there is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        showOn(c.screenHeight);
        // Each height gets a fresh cache, so the set is chosen anew and no texture loaded for the
        // previous height can be returned.
        TextureCache cache(renderer.get());
        Texture* sheet = cache.addImage("sheet.png");
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->pixelWidth(), c.pixelWidth);
        // One size in design units whichever set is drawn.
        EXPECT_EQ(sheet->width(), 8);
        EXPECT_EQ(sheet->height(), 4);
        // The entry is found under the plain name even when the file came from "2x/", so callers
        // need not know which set is in use.
        EXPECT_EQ(cache.getTextureForKey("sheet.png"), sheet);
    }
}

TEST_F(PictureSetTest, PreloadsTakeTheSetTheScreenAsksFor) {
    for (int height : {540, 1080}) {
        SCOPED_TRACE(height);
        showOn(height);
        TextureCache cache(renderer.get());
        cache.preload(std::vector<std::string>{"sheet.png"});
        while (cache.preloadsPending() > 0) cache.uploadReady(0);
        // The loop above repeats because the decode runs on a worker thread and may not be ready
        // at the first call. Nothing has been drawn by now, so isDecoded() shows that the preload
        // did the work.
        Texture* sheet = cache.addImage("sheet.png");
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->isDecoded());
        EXPECT_EQ(sheet->pixelWidth(), height == 1080 ? 16 : 8);
        EXPECT_EQ(sheet->width(), 8);
    }
}

TEST_F(PictureSetTest, APictureWithoutA2xFileComesFromThe1xSet) {
    showOn(1080);
    TextureCache cache(renderer.get());
    Texture* plain = cache.addImage("a.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->scale(), 1);
    EXPECT_EQ(plain->pixelWidth(), 5);
}

// Nine pixels would make 4.5 design units, so the width alone rules the file out; the height of 14
// halves to 7. The cache returns null and does not fall back on the 1x a.png, which does exist.
TEST_F(PictureSetTest, A2xFileOfOddSizeIsRefusedAndLogged) {
    test::writeFile(dir.file("2x/a.png"),
                    test::pngBytes(9, 14, [](int, int) { return Color4B{}; }));
    showOn(1080);
    TextureCache cache(renderer.get());
    LogCapture logs;
    EXPECT_EQ(cache.addImage("a.png"), nullptr);
    EXPECT_TRUE(logs.contains("2x/a.png"));
}

// A rectangle into a 2x texture is given in design units, as into the 1x one: the right half
// of the sheet is its blue half at either size.
TEST_F(PictureSetTest, RectanglesIntoA2xTextureAreInDesignUnits) {
    for (int height : {540, 1080}) {
        SCOPED_TRACE(height);
        auto view = View::createHeadless(height * 16 / 9, height);
        view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
        Renderer& r = view->renderer();
        TextureCache cache(&r);
        Texture* sheet = cache.addImage("sheet.png");
        ASSERT_NE(sheet, nullptr);
        r.beginFrame(Color4B{0, 0, 0, 255});
        const Vec2 corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        // In design units this is the right half, texels 8 to 16 of the 2x sheet. Read as plain
        // texels it would be 4 to 8 there, which are red, so the check at height 1080 would fail.
        r.drawQuad(sheet, corners, Rect(4, 0, 4, 4), Color4B{255, 255, 255, 255});
        PixelBuffer shot;
        ASSERT_TRUE(r.readPixels(shot));
        // The sample is the middle of the quad at world (50, 50), with y turned over because rows
        // run from the top. Height 540 gives pixel (50, 490) and height 1080 gives (100, 980).
        const int px = 50 * height / 540, py = height - 50 * height / 540;
        const uint8_t* at = &shot.rgba[(size_t(py) * shot.width + px) * 4];
        EXPECT_TRUE(test::near(Color4B{at[0], at[1], at[2], at[3]}, Color4B{0, 0, 255, 255}));
    }
}

}  // namespace
}  // namespace engine
