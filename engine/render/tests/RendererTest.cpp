/*
 * Draws known quads with a headless Renderer and checks single pixels of the result, which pins
 * down coordinates, texel choice, batching, blending and letterboxing. The helpers encode small
 * pictures as PNG, decode them through Image and make Textures of them. Pixels come back through a
 * saved screenshot, through readPixels or through RenderTarget::readPixel. World y and readPixel
 * count up from the bottom while screenshot rows count down from the top, so the screenshot checks
 * convert between the two. The last tests destroy a bound target, and a renderer whose texture
 * lives on.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "TestPictures.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"

namespace engine {
namespace {

using test::near;

// The colours lie further apart than the default tolerance of near(). Even kClear and kBlack
// differ by 10 a channel against a tolerance of 2, so a cleared scene is never taken for a black
// bar.
constexpr Color4B kRed{230, 20, 20, 255}, kGreen{20, 200, 40, 255}, kBlue{30, 40, 220, 255},
    kWhite{255, 255, 255, 255}, kClear{10, 10, 10, 255}, kBlack{0, 0, 0, 255};

// The picture is 8 x 8, so callers pass Rect(0, 0, 8, 8) to draw the whole of it.
RefPtr<Texture> solidTexture(Renderer& renderer, Color4B colour) {
    auto png = test::pngBytes(8, 8, [&](int, int) { return colour; });
    Image image;
    EXPECT_TRUE(image.initWithData(png.data(), png.size(), ImageFormat::Png));
    return Texture::fromImage(renderer, image);
}

// 64 x 64 texture, quadrants as seen in the file: red top-left, green top-right, blue
// bottom-left, white bottom-right.
RefPtr<Texture> quadrantTexture(Renderer& renderer) {
    // The callback counts y down from the top row, so y < 32 is the upper half of the picture.
    auto png = test::pngBytes(64, 64, [](int x, int y) {
        return y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite);
    });
    Image image;
    EXPECT_TRUE(image.initWithData(png.data(), png.size(), ImageFormat::Png));
    return Texture::fromImage(renderer, image);
}

// Corners run bottom-left, bottom-right, top-right, top-left in a world with y up. drawQuad puts
// the picture's lower left at the first corner, so another order would turn or mirror it.
void square(Vec2 corners[4], float x, float y, float side) {
    corners[0] = {x, y};
    corners[1] = {x + side, y};
    corners[2] = {x + side, y + side};
    corners[3] = {x, y + side};
}

// The caller frees the surface. A failed load only records a failure and returns null, so callers
// must assert on the result before they read pixels.
SDL_Surface* loadScreenshot(const std::string& path) {
    SDL_Surface* shot = IMG_Load(path.c_str());
    EXPECT_NE(shot, nullptr) << IMG_GetError();
    return shot;
}

// The picture a test asks of a headless run: two textured quads at known world places.
TEST(Renderer, SoftwareScreenshotHasTheQuadsWhereTheWorldPutsThem) {
    // Frame and design size are equal, so one world unit is one pixel and the checks need only
    // turn y over.
    auto view = View::createHeadless(960, 540);
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
    Renderer& r = view->renderer();
    auto quadrants = quadrantTexture(r);
    auto blue = solidTexture(r, kBlue);

    r.beginFrame(kClear);
    Vec2 corners[4];
    square(corners, 100, 50, 64);  // bottom-left part of the world
    r.drawQuad(quadrants.get(), corners, Rect(0, 0, 64, 64), kWhite);
    square(corners, 800, 400, 100);  // top-right part
    r.drawQuad(blue.get(), corners, Rect(0, 0, 8, 8), kWhite);
    // The shot is taken before present(), because SDL treats the back buffer as invalid once it
    // has been presented. Nothing is flushed first, so saveScreenshot has to include quads that
    // are still batched.
    test::TempDir dir;
    ASSERT_TRUE(r.saveScreenshot(dir.file("shot.png")));
    r.present();

    SDL_Surface* shot = loadScreenshot(dir.file("shot.png"));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 540);
    // World y up: the quad at y 50..114 lies in pixel rows 540-114 .. 540-50.
    EXPECT_TRUE(near(test::pixelAt(shot, 116, 540 - 114 + 16), kRed));    // top-left quadrant
    // The right-hand quadrants span x 132 to 164, and 148 is their middle. Row 540 - 114 + 16 =
    // 442 is 16 pixels below the quad's top edge, in the middle of the upper quadrants.
    EXPECT_TRUE(near(test::pixelAt(shot, 148, 540 - 114 + 16), kGreen));  // top-right
    EXPECT_TRUE(near(test::pixelAt(shot, 116, 540 - 50 - 16), kBlue));    // bottom-left
    EXPECT_TRUE(near(test::pixelAt(shot, 148, 540 - 50 - 16), kWhite));   // bottom-right
    EXPECT_TRUE(near(test::pixelAt(shot, 850, 540 - 450), kBlue));
    // Row 540 - 390 = 150 shows world y 390, ten units under the quad's lower edge at 400.
    EXPECT_TRUE(near(test::pixelAt(shot, 850, 540 - 390), kClear));  // just below the blue quad
    EXPECT_TRUE(near(test::pixelAt(shot, 480, 270), kClear));
    SDL_FreeSurface(shot);
}

TEST(Renderer, FlipsAndSubRectanglesPickTheRightTexels) {
    auto view = View::createHeadless(200, 100);
    view->setDesignResolutionSize(200, 100, ResolutionPolicy::FixedHeight);
    Renderer& r = view->renderer();
    auto quadrants = quadrantTexture(r);
    auto target = RenderTarget::create(r, 200, 100);
    ASSERT_TRUE(target);
    // The target is bound before beginFrame so that the clear goes to it and not to the screen.
    r.setTarget(target.get());
    r.beginFrame(kClear);
    Vec2 corners[4];
    square(corners, 0, 0, 64);
    r.drawQuad(quadrants.get(), corners, Rect(0, 0, 64, 64), kWhite, /*flipX=*/true);
    square(corners, 100, 0, 64);
    r.drawQuad(quadrants.get(), corners, Rect(0, 0, 64, 64), kWhite, false, /*flipY=*/true);
    // The source rectangle counts from the picture's top-left. Were y counted from the bottom, the
    // same numbers would pick the green quadrant.
    square(corners, 170, 70, 20);
    r.drawQuad(quadrants.get(), corners, Rect(32, 32, 32, 32), kWhite);  // the white quadrant only
    r.flush();
    EXPECT_TRUE(near(target->readPixel(16, 48), kGreen));  // flipped in x: top-left is green
    // Without the flip this lower right point would be white. Mirrored in x it takes its texels
    // from the lower left quadrant.
    EXPECT_TRUE(near(target->readPixel(48, 16), kBlue));
    EXPECT_TRUE(near(target->readPixel(116, 48), kBlue));  // flipped in y: top-left is blue
    EXPECT_TRUE(near(target->readPixel(148, 16), kGreen));
    EXPECT_TRUE(near(target->readPixel(175, 75), kWhite));
    EXPECT_TRUE(near(target->readPixel(185, 85), kWhite));
    r.setTarget(nullptr);
}

// Quads join a batch only while the texture stays the same from one to the next.
TEST(Renderer, ConsecutiveQuadsOfOneTextureAreOneDrawCall) {
    auto view = View::createHeadless(320, 180);
    Renderer& r = view->renderer();
    auto red = solidTexture(r, kRed);
    auto blue = solidTexture(r, kBlue);
    Vec2 corners[4];
    square(corners, 10, 10, 10);
    const Rect all(0, 0, 8, 8);

    r.beginFrame(kClear);
    for (int i = 0; i < 50; ++i) r.drawQuad(red.get(), corners, all, kWhite);
    r.flush();
    EXPECT_EQ(r.drawCallsLastFrame(), 1);

    // The counter starts again with the frame, so the earlier call is not added. The four batches
    // are two reds, one blue, two solid greens and a last red, which cannot join the first reds
    // without changing the drawing order.
    r.beginFrame(kClear);
    r.drawQuad(red.get(), corners, all, kWhite);
    r.drawQuad(red.get(), corners, all, kWhite);
    r.drawQuad(blue.get(), corners, all, kWhite);
    r.drawSolidQuad(corners, kGreen);
    r.drawSolidQuad(corners, kGreen);
    r.drawQuad(red.get(), corners, all, kWhite);
    r.present();
    EXPECT_EQ(r.drawCallsLastFrame(), 4);
}

// The target is first cleared to blue with output on. The later clear and the red quad would each
// change the pixel read at the end, so finding blue there shows that neither reached the target.
TEST(Renderer, WithOutputOffFramesAreBuiltButNothingIsDrawn) {
    auto view = View::createHeadless(100, 100);
    view->setDesignResolutionSize(100, 100, ResolutionPolicy::FixedHeight);
    Renderer& r = view->renderer();
    auto target = RenderTarget::create(r, 100, 100);
    r.setTarget(target.get());
    r.beginFrame(kBlue);
    r.setOutputEnabled(false);
    r.beginFrame(kClear);
    Vec2 corners[4];
    square(corners, 0, 0, 100);
    r.drawSolidQuad(corners, kRed);
    r.present();
    EXPECT_EQ(r.drawCallsLastFrame(), 0);
    r.setOutputEnabled(true);
    EXPECT_EQ(target->readPixel(50, 50), kBlue);
}

TEST(Renderer, SolidQuadsBlendAndColourModulatesTextures) {
    auto view = View::createHeadless(100, 100);
    view->setDesignResolutionSize(100, 100, ResolutionPolicy::FixedHeight);
    Renderer& r = view->renderer();
    auto white = solidTexture(r, kWhite);
    auto target = RenderTarget::create(r, 100, 100);
    r.setTarget(target.get());
    r.beginFrame(kBlack);
    Vec2 corners[4];
    square(corners, 0, 0, 50);
    // Alpha 128 over black gives 255 * 128 / 255 = 128 in red, while the opaque background keeps
    // the resulting alpha at 255.
    r.drawSolidQuad(corners, {255, 0, 0, 128});  // half-transparent red over black
    square(corners, 50, 50, 50);
    r.drawQuad(white.get(), corners, Rect(0, 0, 8, 8), {0, 255, 0, 255});  // tinted green
    // There is no flush before this, so readPixel has to see quads that are still batched. The
    // tolerance of 3 leaves room for rounding in the blend.
    EXPECT_TRUE(near(target->readPixel(25, 25), {128, 0, 0, 255}, 3));
    EXPECT_TRUE(near(target->readPixel(75, 75), {0, 255, 0, 255}));
    // This point lies to the right of the red square and below the green one, so it keeps the
    // clear colour.
    EXPECT_TRUE(near(target->readPixel(75, 25), kBlack));
}

TEST(Renderer, LetterboxBarsStayBlackAndClipTheScene) {
    auto view = View::createHeadless(960, 540);
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
    // The visible size is locked while the frame is still 960 x 540. The new frame then scales it
    // by 1024 / 960 to 576 rows, which leaves (768 - 576) / 2 = 96 rows for each bar.
    view->lockVisibleSize(view->visibleSize());
    view->setFrameSize(1024, 768);  // pixel rect y 96..672
    Renderer& r = view->renderer();
    auto red = solidTexture(r, kRed);
    r.beginFrame(kClear);
    // The overhang of 100 units below is about 107 pixels, more than the 96 rows of a bar, so
    // without clipping red would cover both bars.
    Vec2 corners[4] = {{-100, -100}, {1100, -100}, {1100, 700}, {-100, 700}};  // past every edge
    r.drawQuad(red.get(), corners, Rect(0, 0, 8, 8), kWhite);
    test::TempDir dir;
    ASSERT_TRUE(r.saveScreenshot(dir.file("box.png")));
    SDL_Surface* shot = loadScreenshot(dir.file("box.png"));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1024);
    EXPECT_TRUE(near(test::pixelAt(shot, 500, 50), kBlack));
    EXPECT_TRUE(near(test::pixelAt(shot, 500, 700), kBlack));
    EXPECT_TRUE(near(test::pixelAt(shot, 500, 384), kRed));
    // Row 97 is just inside the scene's top edge at 96, so a clip rectangle that is too small
    // shows up here.
    EXPECT_TRUE(near(test::pixelAt(shot, 500, 97), kRed));
    SDL_FreeSurface(shot);
}

// A frame clears what the last one left in the bars, whatever the clip rect.
TEST(Renderer, ANewFrameClearsTheBarsAndTheScene) {
    auto view = View::createHeadless(1024, 768);
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
    view->lockVisibleSize(Size(960, 540));  // letterboxed: rows 96..672 shown
    Renderer& r = view->renderer();
    // The projection covers the whole frame for one clear, so the bars really hold red before the
    // letterbox is put back. Otherwise they might be black already and the test would prove
    // nothing.
    r.setProjection(Rect(0, 0, 1024, 768), PixelRect{0, 0, 1024, 768});
    r.beginFrame(kRed);
    view->applyProjection();
    for (Color4B clear : {kBlack, kBlue}) {
        r.beginFrame(clear);
        PixelBuffer shot;
        ASSERT_TRUE(r.readPixels(shot));
        EXPECT_EQ(shot.at(500, 40), kBlack);
        EXPECT_EQ(shot.at(500, 740), kBlack);
        EXPECT_EQ(shot.at(500, 384), clear);
    }
}

TEST(RenderTarget, ReadPixelCountsFromTheBottomLeft) {
    auto view = View::createHeadless(64, 64);
    Renderer& r = view->renderer();
    auto target = RenderTarget::create(r, 64, 32);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->readPixel(3, 3), Color4B(0, 0, 0, 0));  // starts transparent
    r.setTarget(target.get());
    // The view is 64 pixels high but the target only 32, so the projection is set to make one unit
    // one target pixel.
    r.setProjection(Rect(0, 0, 64, 32), PixelRect{0, 0, 64, 32});
    Vec2 corners[4];
    square(corners, 0, 0, 8);
    r.drawSolidQuad(corners, kRed);
    r.setTarget(nullptr);
    EXPECT_EQ(target->readPixel(2, 2), kRed);
    // Row 29 is row 2 counted from the other end (31 - 2). If readPixel counted from the top, this
    // check and the one before it would both fail.
    EXPECT_EQ(target->readPixel(2, 29), Color4B(0, 0, 0, 0));
    EXPECT_EQ(target->readPixel(64, 0), Color4B(0, 0, 0, 0));  // outside reads transparent
    EXPECT_EQ(target->texture()->width(), 64);
    EXPECT_EQ(r.target(), nullptr);  // reading does not leave the target switched
}

// setTarget is given a plain pointer, so a destroyed target that stayed bound would leave the
// renderer with a dangling one.
TEST(RenderTarget, DestroyedWhileBoundReturnsDrawingToTheScreen) {
    auto view = View::createHeadless(64, 64);
    Renderer& r = view->renderer();
    {
        auto target = RenderTarget::create(r, 16, 16);
        r.setTarget(target.get());
    }
    EXPECT_EQ(r.target(), nullptr);
}

// SDL frees a renderer's textures together with the renderer. The Texture must therefore give up
// its SDL handle when that happens, though it still knows its size.
TEST(Texture, OutlivingItsRendererIsHarmless) {
    auto renderer = Renderer::createSoftware(32, 32);
    auto tex = solidTexture(*renderer, kRed);
    ASSERT_TRUE(tex);
    EXPECT_NE(tex->sdl(), nullptr);
    renderer.reset();
    EXPECT_EQ(tex->sdl(), nullptr);
    EXPECT_EQ(tex->width(), 8);
}

}  // namespace
}  // namespace engine
