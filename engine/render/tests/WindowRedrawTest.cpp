// A real window that redraws only what changed must show, frame after frame, the pixels a
// whole redraw gives: the picture is read back from the X server, as the player sees it.
// Needs a display: skips without one, except where CI insists (LUMAFIELD_REQUIRE_OPENGL).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "TestPictures.h"
#include "engine/render/Image.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"

namespace engine {
namespace {

constexpr int kW = 320, kH = 180;

RefPtr<Texture> picture(Renderer& renderer, int w, int h, const test::PixelFn& pixel) {
    auto png = test::pngBytes(w, h, pixel);
    Image image;
    EXPECT_TRUE(image.initWithData(png.data(), png.size(), ImageFormat::Png));
    return Texture::fromImage(renderer, image);
}

// The window's pixels as the X server holds them (RGB; alpha set opaque).
bool shownPixels(SDL_Window* window, PixelBuffer& out) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    XSync(wm.info.x11.display, False);
    XImage* image =
        XGetImage(wm.info.x11.display, wm.info.x11.window, 0, 0, kW, kH, AllPlanes, ZPixmap);
    if (!image) return false;
    out.width = kW;
    out.height = kH;
    out.rgba.assign(size_t(kW) * kH * 4, 255);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            uint8_t* o = &out.rgba[(size_t(y) * kW + x) * 4];
            o[0] = uint8_t(p >> 16);
            o[1] = uint8_t(p >> 8);
            o[2] = uint8_t(p);
        }
    }
    XDestroyImage(image);
    return true;
}

void opaque(PixelBuffer& pixels) {
    for (size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
}

TEST(WindowRedrawTest, TheWindowShowsWhatAWholeRedrawDrawsFrameAfterFrame) {
    if (!std::getenv("DISPLAY")) {
        if (std::getenv("LUMAFIELD_REQUIRE_OPENGL")) FAIL() << "no display";
        GTEST_SKIP() << "no display here (run under xvfb-run)";
    }
    // The window needs the display, not the test environment's dummy driver.
    unsetenv("SDL_VIDEODRIVER");
    std::unique_ptr<View> view = View::createWindow("redraw test", kW, kH, false);
    ASSERT_TRUE(view);
    Renderer& renderer = view->renderer();
    ASSERT_TRUE(renderer.redrawsChangesOnly());
    // Until the window is on the screen, the server has nothing to give back.
    for (int i = 0; i < 20; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    RefPtr<Texture> backdrop = picture(renderer, kW, kH, [](int x, int y) {
        return Color4B{uint8_t(x), uint8_t(3 * y), uint8_t(x ^ y), 255};
    });
    RefPtr<Texture> ball = picture(renderer, 24, 24, [](int x, int y) {
        return Color4B{250, uint8_t(10 * x), uint8_t(10 * y), uint8_t(100 + 6 * y)};
    });
    auto draw = [&](float x) {
        renderer.beginFrame({0, 0, 0, 255});
        const Vec2 whole[4] = {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}};
        renderer.drawQuad(backdrop.get(), whole, Rect(0, 0, kW, kH), {255, 255, 255, 255});
        const Vec2 at[4] = {{x, 60}, {x + 24, 64}, {x + 20, 88}, {x - 4, 84}};
        renderer.drawQuad(ball.get(), at, Rect(0, 0, 24, 24), {255, 255, 255, 255});
        renderer.endFrame();
    };
    draw(40);
    renderer.present();
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        const float x = 40 + 9.3f * frame;
        draw(x);
        EXPECT_LT(renderer.pixelsRedrawnLastFrame(), kW * kH / 4);
        renderer.present();
        PixelBuffer shown, whole;
        ASSERT_TRUE(shownPixels(view->window(), shown));
        renderer.redrawWhole();
        draw(x);
        ASSERT_TRUE(renderer.readPixels(whole));
        opaque(whole);
        EXPECT_EQ(shown.rgba, whole.rgba);
        renderer.present();
    }
}

}  // namespace
}  // namespace engine
