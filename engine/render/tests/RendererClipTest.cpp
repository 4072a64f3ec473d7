// A wide background reaching past the screen's edges, as every scene has one: SDL's software
// rasteriser drew part of it from the wrong texels, or crashed, until the renderer clipped
// and cut such quads itself.
#include <gtest/gtest.h>

#include <cmath>

#include <SDL.h>

#include "TestPictures.h"
#include "engine/render/Image.h"
#include "engine/render/QuadClipper.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"

namespace engine {
namespace {

constexpr int kPictureW = 1280, kPictureH = 540, kStripe = 10;
constexpr Color4B kClear{0, 0, 0, 255};

// Every 10 x 10 cell has its own colour: stripe index in red, band index in green.
Color4B cellColour(int column, int row) {
    return {uint8_t(2 * (column / kStripe)), uint8_t(4 * (row / kStripe)), 128, 255};
}

RefPtr<Texture> stripedPicture(Renderer& renderer) {
    auto png = test::pngBytes(kPictureW, kPictureH, cellColour);
    Image image;
    EXPECT_TRUE(image.initWithData(png.data(), png.size(), ImageFormat::Png));
    return Texture::fromImage(renderer, image);
}

// How far into its cell a texel coordinate lies; only the middle of a cell is checked, so
// the rounding of either sampler at cell borders does not count.
bool midCell(float texel) {
    float within = texel - kStripe * std::floor(texel / kStripe);
    return within > 2.5f && within < kStripe - 2.5f;
}

struct Placement {
    int frameW, frameH;
    float x0, y0;  // bottom-left corner of the picture in design units
};

// Draws the picture 1:1 in design units and checks every pixel whose centre shows the middle
// of a cell, and every pixel clearly outside the picture. Returns the number wrong.
int wrongPixels(const Placement& p) {
    auto view = View::createHeadless(p.frameW, p.frameH);
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
    Renderer& r = view->renderer();
    auto picture = stripedPicture(r);
    r.beginFrame(kClear);
    const Vec2 corners[4] = {{p.x0, p.y0},
                             {p.x0 + kPictureW, p.y0},
                             {p.x0 + kPictureW, p.y0 + kPictureH},
                             {p.x0, p.y0 + kPictureH}};
    r.drawQuad(picture.get(), corners, Rect(0, 0, kPictureW, kPictureH), {255, 255, 255, 255});
    PixelBuffer shot;
    EXPECT_TRUE(r.readPixels(shot));
    const float scale = float(p.frameH) / 540;
    int wrong = 0;
    for (int y = 0; y < shot.height; ++y) {
        float texelY = (p.y0 + kPictureH) - (float(shot.height) - (y + 0.5f)) / scale;
        for (int x = 0; x < shot.width; ++x) {
            float texelX = (x + 0.5f) / scale - p.x0;
            bool inX = texelX > 0 && texelX<kPictureW, inY = texelY> 0 && texelY < kPictureH;
            Color4B want;
            if (inX && inY && midCell(texelX) && midCell(texelY))
                want = cellColour(int(texelX), int(texelY));
            else if (texelX < -2 || texelX > kPictureW + 2 || texelY < -2 || texelY > kPictureH + 2)
                want = kClear;
            else
                continue;
            if (!test::near(shot.at(x, y), want, 1) && wrong++ < 3)
                ADD_FAILURE() << "pixel " << x << "," << y << " shows texel " << texelX << ","
                              << texelY << " wrongly: " << int(shot.at(x, y).r) << ","
                              << int(shot.at(x, y).g) << " not " << int(want.r) << ","
                              << int(want.g);
        }
    }
    return wrong;
}

TEST(RendererClip, AWidePictureShowsTheRightTexelsWhereverItIsDrawn) {
    const Placement placements[] = {
        {960, 540, -320, 0},      // ends exactly at the right edge: crashed inside SDL
        {960, 540, -160, 0},      // centred: one triangle's stripes were shifted
        {960, 540, 0, 0},         // from the left edge out past the right one
        {960, 540, -100.25f, 0},  // between pixels
        {960, 540, -200, -120},   // past the bottom edge too
        {960, 540, -150, 90},     // and past the top
        {1400, 540, 50, 0},       // wholly inside, still too large for SDL's products
        {1024, 768, -280, 0},     // scaled up and centred on a 4:3 screen
        {2400, 1080, -40, 0},     // twice the size on a 20:9 screen
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(testing::Message()
                     << p.frameW << "x" << p.frameH << " at " << p.x0 << "," << p.y0);
        EXPECT_EQ(wrongPixels(p), 0);
    }
}

// The reproduction as it was found, straight on SDL: a software renderer on an RGBA32 surface,
// the four vertices of a 1280-wide picture at x0, given to SDL as QuadClipper cuts them. Given
// whole, x0 = -320 crashed inside SDL and the other two drew shifted stripes.
TEST(RendererClip, TheReproductionOnASurfaceRendererDrawsWhole) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    SDL_Surface* stripes = test::makeSurface(kPictureW, kPictureH, cellColour);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, stripes);
    SDL_FreeSurface(stripes);
    for (float x0 : {-320.f, -160.f, 0.f}) {
        SCOPED_TRACE(testing::Message() << "x0 " << x0);
        const float x1 = x0 + kPictureW;
        const SDL_Color white{255, 255, 255, 255};
        const SDL_Vertex quad[4] = {{{x0, 540}, white, {0, 1}},
                                    {{x1, 540}, white, {1, 1}},
                                    {{x1, 0}, white, {1, 0}},
                                    {{x0, 0}, white, {0, 0}}};
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        QuadClipper::append(quad, kPictureW, ClipBox{0, 0, 960, 540}, vertices, indices);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        ASSERT_EQ(SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()),
                                     indices.data(), int(indices.size())),
                  0);
        SDL_RenderFlush(sdl);
        int wrong = 0;
        for (int y = 0; y < 540; ++y) {
            for (int x = 0; x < 960; ++x) {
                float texelX = x + 0.5f - x0, texelY = y + 0.5f;
                if (!midCell(texelX) || !midCell(texelY)) continue;
                const uint8_t* p =
                    static_cast<uint8_t*>(target->pixels) + y * target->pitch + 4 * x;
                wrong +=
                    !test::near({p[0], p[1], p[2], p[3]}, cellColour(int(texelX), int(texelY)), 1);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// A page turn draws its page as 32 strips that share their edges and reach past the top and
// bottom; cut at the edges, neighbours must still meet with no pixel between them.
TEST(RendererClip, StripsCutAtTheEdgesLeaveNoGapBetweenThem) {
    auto view = View::createHeadless(960, 540);
    view->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
    Renderer& r = view->renderer();
    auto png = test::pngBytes(64, 64, [](int, int) { return Color4B{255, 255, 255, 255}; });
    Image image;
    ASSERT_TRUE(image.initWithData(png.data(), png.size(), ImageFormat::Png));
    auto white = Texture::fromImage(r, image);
    for (float turned : {0.5f, 0.7f, 0.83f}) {
        r.beginFrame(kClear);
        const float width = 960 * turned, lift = 0.2f * std::sqrt(1 - turned * turned);
        for (int i = 0; i < 32; ++i) {
            float u0 = float(i) / 32, u1 = float(i + 1) / 32;
            float h0 = 270 * (1 + lift * u0), h1 = 270 * (1 + lift * u1);
            const Vec2 corners[4] = {{u0 * width, 270 - h0},
                                     {u1 * width, 270 - h1},
                                     {u1 * width, 270 + h1},
                                     {u0 * width, 270 + h0}};
            r.drawQuad(white.get(), corners, Rect(u0 * 64, 0, 2, 64), {255, 255, 255, 255});
        }
        PixelBuffer shot;
        ASSERT_TRUE(r.readPixels(shot));
        int gaps = 0;
        for (int y = 2; y < 538; ++y)
            for (int x = 2; x < int(width) - 2; ++x) gaps += shot.at(x, y) == kClear;
        EXPECT_EQ(gaps, 0) << "page turned to " << turned;
    }
}

}  // namespace
}  // namespace engine
