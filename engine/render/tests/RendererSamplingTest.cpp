// A picture drawn one texel to a pixel, upright and on whole pixels, is sampled nearest (the
// same pixels as linear sampling, for much less work on a software OpenGL); any other quad of
// the picture in the same batch brings linear sampling back.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>

#include <SDL.h>

#include "TestPictures.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"

namespace engine {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

class RendererSamplingTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = View::createHeadless(960, 540);
        ASSERT_TRUE(view);
        auto png = test::pngBytes(64, 32, [](int x, int y) {
            return Color4B{uint8_t(4 * x), uint8_t(8 * y), 90, 255};
        });
        Image image;
        ASSERT_TRUE(image.initWithData(png.data(), png.size(), ImageFormat::Png));
        picture = Texture::fromImage(view->renderer(), image);
        ASSERT_TRUE(picture);
    }

    // Draws the quads in one frame and says how the picture was sampled.
    SDL_ScaleMode sampled(std::initializer_list<std::array<Vec2, 4>> quads,
                          Rect frame = Rect(0, 0, 64, 32)) {
        Renderer& r = view->renderer();
        r.beginFrame({0, 0, 0, 255});
        for (const auto& q : quads) r.drawQuad(picture.get(), q.data(), frame, kWhite);
        r.flush();
        SDL_ScaleMode mode = SDL_ScaleModeBest;
        EXPECT_EQ(SDL_GetTextureScaleMode(picture->sdl(), &mode), 0);
        return mode;
    }

    static std::array<Vec2, 4> upright(float x, float y, float w, float h) {
        return {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
    }

    std::unique_ptr<View> view;
    RefPtr<Texture> picture;
};

TEST_F(RendererSamplingTest, OneTexelToAPixelOnWholePixelsIsSampledNearest) {
    EXPECT_EQ(sampled({upright(100, 200, 64, 32), upright(-20, 7, 64, 32)}), SDL_ScaleModeNearest);
}

TEST_F(RendererSamplingTest, ScaledTurnedOrOffThePixelGridIsSampledLinear) {
    EXPECT_EQ(sampled({upright(100, 200, 96, 48)}), SDL_ScaleModeLinear);
    EXPECT_EQ(sampled({upright(100.5f, 200, 64, 32)}), SDL_ScaleModeLinear);
    const std::array<Vec2, 4> turned = {Vec2{100, 200}, Vec2{155, 232}, Vec2{139, 260},
                                        Vec2{84, 228}};
    EXPECT_EQ(sampled({turned}), SDL_ScaleModeLinear);
    // Half a texel into the picture: its texels fall between the pixels.
    EXPECT_EQ(sampled({upright(100, 200, 32, 32)}, Rect(0.5f, 0, 32, 32)), SDL_ScaleModeLinear);
}

TEST_F(RendererSamplingTest,
       OneQuadThatIsNotExactMakesItsWholeBatchLinearAndTheNextFrameDecidesAgain) {
    EXPECT_EQ(sampled({upright(100, 200, 64, 32), upright(300, 200, 80, 40)}), SDL_ScaleModeLinear);
    EXPECT_EQ(sampled({upright(100, 200, 64, 32)}), SDL_ScaleModeNearest);
}

}  // namespace
}  // namespace engine
