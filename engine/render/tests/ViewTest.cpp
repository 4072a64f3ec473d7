/*
 * Checks how a View maps a 960x540 design onto frames of other shapes. The tests pick a policy,
 * resize the frame, then compare the visible size, the projection rectangle and the pixel-to-world
 * conversion with values worked out by hand. All but the last run headless; that one opens a
 * window.
 */
#include <gtest/gtest.h>

#include "engine/render/View.h"

namespace engine {
namespace {

std::unique_ptr<View> fixedHeightView(int w, int h) {
    auto view = View::createHeadless(w, h);
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
    return view;
}

TEST(View, FixedHeightKeepsTheHeightAndFollowsTheScreenAspect) {
    struct Case {
        int w, h;
        Size visible;
    };
    // FixedHeight pins the height at 540 and makes the width 540 * w / h: 1024x768 gives 720,
    // 1136x640 gives 958.5.
    const Case cases[] = {
        {960, 540, {960, 540}},     {1920, 1080, {960, 540}},  {1024, 768, {720, 540}},
        {1136, 640, {958.5f, 540}}, {2400, 1080, {1200, 540}},
    };
    // One view goes through all the sizes, so a result that depended on the previous frame size
    // would show.
    auto view = fixedHeightView(960, 540);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        view->setFrameSize(c.w, c.h);
        EXPECT_FLOAT_EQ(view->visibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(view->visibleSize().height, c.visible.height);
        EXPECT_EQ(view->visibleOrigin(), Vec2(0, 0));
        // Without a lock the visible rect fills the whole frame.
        PixelRect px = view->projectionPixelRect();
        EXPECT_EQ(px.x, 0);
        EXPECT_EQ(px.y, 0);
        EXPECT_EQ(px.w, c.w);
        EXPECT_EQ(px.h, c.h);
        EXPECT_EQ(view->renderer().outputSize(), (PixelSize{c.w, c.h}));
    }
}

TEST(View, ShowAllKeepsTheDesignSize) {
    auto view = View::createHeadless(1024, 768);
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::ShowAll);
    EXPECT_EQ(view->visibleSize(), Size(960, 540));
    // The smaller scale wins: 1024 / 960 against 768 / 540. The height becomes 576, and the 192
    // rows left over split into 96 above and below.
    PixelRect px = view->projectionPixelRect();
    EXPECT_EQ(px.w, 1024);
    EXPECT_EQ(px.h, 576);
    EXPECT_EQ(px.y, 96);
}

TEST(View, PixelToWorldIsYUpFromTheBottomLeft) {
    auto view = fixedHeightView(1920, 1080);
    // Pixel rows count downwards, so row 1080 is world y 0; two pixels make one world unit here.
    EXPECT_EQ(view->pixelToWorld(0, 1080), Vec2(0, 0));
    EXPECT_EQ(view->pixelToWorld(1920, 0), Vec2(960, 540));
    EXPECT_EQ(view->pixelToWorld(960, 540), Vec2(480, 270));
}

TEST(View, LockedSceneIsLetterboxedAfterAResizeWhileNewScenesSeeTheNewSize) {
    auto view = fixedHeightView(960, 540);
    // The lock holds the projection at 960x540, while visibleSize() goes on following the frame.
    view->lockVisibleSize(view->visibleSize());
    view->setFrameSize(1024, 768);  // 4:3: the running 16:9 scene gets bars above and below
    EXPECT_EQ(view->visibleSize(), Size(720, 540));
    EXPECT_EQ(view->projectionDesignRect(), Rect(0, 0, 960, 540));
    PixelRect px = view->projectionPixelRect();
    EXPECT_EQ(px.x, 0);
    EXPECT_EQ(px.y, 96);
    EXPECT_EQ(px.w, 1024);
    EXPECT_EQ(px.h, 576);
    // Conversion must go through the letterboxed rectangle: its bottom edge, row 672, is world y
    // 0.
    EXPECT_EQ(view->pixelToWorld(0, 96 + 576), Vec2(0, 0));
    EXPECT_EQ(view->pixelToWorld(1024, 96), Vec2(960, 540));
    EXPECT_EQ(view->renderer().projectionPixelRect().y, 96);

    view->setFrameSize(2400, 1080);  // wider than the scene: bars left and right
    px = view->projectionPixelRect();
    // At 1080 / 540 = 2 the scene is 1920 wide, leaving 240 on either side.
    EXPECT_EQ(px.x, 240);
    EXPECT_EQ(px.w, 1920);
    EXPECT_EQ(view->pixelToWorld(240, 1080), Vec2(0, 0));

    view->lockVisibleSize(view->visibleSize());  // the next scene fills the frame again
    EXPECT_EQ(view->projectionDesignRect(), Rect(0, 0, 1200, 540));
    px = view->projectionPixelRect();
    EXPECT_EQ(px.x, 0);
    EXPECT_EQ(px.w, 2400);
}

TEST(View, HeadlessHasNoWindowAndIgnoresFullscreen) {
    auto view = fixedHeightView(320, 180);
    EXPECT_TRUE(view->isHeadless());
    EXPECT_EQ(view->window(), nullptr);
    view->toggleFullscreen();
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_TRUE(view->renderer().isSoftware());
}

TEST(View, WindowOnTheDummyDriverUsesARenderer) {
    auto view = View::createWindow("My Game", 640, 360, false);
    // A machine without a video driver skips the test instead of failing it.
    if (!view) GTEST_SKIP() << "no video driver";
    EXPECT_FALSE(view->isHeadless());
    EXPECT_NE(view->window(), nullptr);
    EXPECT_EQ(view->frameSize(), Size(640, 360));
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
    EXPECT_EQ(view->visibleSize(), Size(960, 540));
}

}  // namespace
}  // namespace engine
