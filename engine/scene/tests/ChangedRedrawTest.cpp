// A screen that redraws only what changed: frame after frame it must hold the very pixels a
// whole redraw of the scene gives, and a frame that changed nothing draws nothing.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/render/Image.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "engine/render/tests/TestPictures.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/tests/DirectorFixture.h"

namespace engine::testing {
namespace {

constexpr long long kScreenPixels = 960LL * 540;

class ChangedRedrawTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        renderer().setRedrawsChangesOnly(true);
        scene = startScene();
        // A backdrop with a pattern, so that a pixel left from an earlier frame shows.
        backdrop = Sprite::createWithTexture(picture(960, 540, [](int x, int y) {
            return Color4B{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255};
        }));
        backdrop->setPosition(480, 270);
        scene->addChild(backdrop);
        for (int i = 0; i < 3; ++i) {
            Sprite* s = Sprite::createWithTexture(picture(40, 30, [i](int x, int y) {
                return Color4B{uint8_t(80 * i), uint8_t(6 * x), uint8_t(8 * y), uint8_t(120 + y)};
            }));
            s->setPosition(150.0f + 300 * i, 200);
            scene->addChild(s);
            sprites.push_back(s);
        }
    }
    void TearDown() override {
        renderer().setRedrawsChangesOnly(false);
        DirectorTest::TearDown();
    }

    static Renderer& renderer() { return *director()->getRenderer(); }

    Texture* picture(int w, int h, const test::PixelFn& pixel) {
        auto png = test::pngBytes(w, h, pixel);
        Image image;
        EXPECT_TRUE(image.initWithData(png.data(), png.size(), ImageFormat::Png));
        RefPtr<Texture> texture = Texture::fromImage(renderer(), image);
        textures.push_back(texture);
        return texture.get();
    }

    // The screen as the last frame left it.
    static PixelBuffer screen() {
        PixelBuffer shown;
        EXPECT_TRUE(renderer().readPixels(shown));
        return shown;
    }
    // The scene drawn whole into a picture of its own.
    PixelBuffer wholeRedraw() {
        RefPtr<RenderTarget> target = renderScene();
        renderer().setTarget(target.get());
        PixelBuffer whole;
        EXPECT_TRUE(renderer().readPixels(whole));
        renderer().setTarget(nullptr);
        return whole;
    }
    // Runs drawn frames, each compared with a whole redraw; returns the pixels each redrew.
    std::vector<long long> drawnFrames(int n) {
        std::vector<long long> redrawn;
        for (int i = 0; i < n; ++i) {
            frames(1, true);
            redrawn.push_back(renderer().pixelsRedrawnLastFrame());
            PixelBuffer shown = screen(), whole = wholeRedraw();
            EXPECT_EQ(shown.rgba, whole.rgba) << "frame " << frame;
        }
        return redrawn;
    }

    Scene* scene = nullptr;
    Sprite* backdrop = nullptr;
    std::vector<Sprite*> sprites;
    std::vector<RefPtr<Texture>> textures;  // the last one is the small sprites'
};

// What a change acts on.
struct Stage {
    Scene* scene;
    Sprite* backdrop;
    std::vector<Sprite*>& sprites;
    Texture* small;  // the picture of a small sprite
};

TEST_F(ChangedRedrawTest, AStillSceneIsDrawnOnceAndThenNotAtAll) {
    std::vector<long long> redrawn = drawnFrames(4);
    EXPECT_EQ(redrawn, (std::vector<long long>{kScreenPixels, 0, 0, 0}));
    frames(1, true);
    EXPECT_EQ(renderer().drawCallsLastFrame(), 0);
}

// Each change runs over a few frames; the pixels are compared after every one of them.
struct Change {
    const char* name;
    std::function<void(Stage&)> make;
    bool small;  // only a small part of the screen is drawn again
};
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class ChangedRedrawChangeTest : public ChangedRedrawTest,
                                public ::testing::WithParamInterface<Change> {};

TEST_P(ChangedRedrawChangeTest, EveryFrameHoldsTheWholeRedrawsPixels) {
    drawnFrames(1);
    Stage stage{scene, backdrop, sprites, textures.back().get()};
    GetParam().make(stage);
    std::vector<long long> redrawn = drawnFrames(6);
    for (long long pixels : redrawn) EXPECT_TRUE(!GetParam().small || pixels < kScreenPixels / 10);
    EXPECT_GT(redrawn.front(), 0);
}

const Change kChanges[] = {
    {"OneMovesOffThePixelGrid",
     [](Stage& s) {
         s.sprites[0]->runAction(MoveBy::create(0.1f, Vec2{13.3f, 7.7f}));
     },
     true},
    {"OneTurns", [](Stage& s) { s.sprites[1]->runAction(RotateBy::create(0.1f, 50)); }, true},
    {"OneFades", [](Stage& s) { s.sprites[2]->runAction(FadeTo::create(0.1f, 40)); }, true},
    {"TwoFarApartMove",
     [](Stage& s) {
         s.sprites[0]->runAction(MoveBy::create(0.1f, Vec2{0, 20}));
         s.sprites[2]->runAction(MoveBy::create(0.1f, Vec2{0, -20}));
     },
     true},
    {"OneIsAddedAndOneTakenAway",
     [](Stage& s) {
         Sprite* added = Sprite::createWithTexture(s.small);
         added->setPosition(700, 400);
         s.scene->addChild(added);
         s.sprites[0]->removeFromParent();
     },
     true},
    {"TwoChangePlaces",
     [](Stage& s) {
         s.sprites[1]->setPosition(160, 205);  // over the first one, then under it
         s.scene->reorderChild(s.sprites[0], 5);
     },
     true},
    {"OneMovesOffTheScreen",
     [](Stage& s) {
         s.sprites[2]->runAction(MoveBy::create(0.1f, Vec2{300, 0}));
     },
     true},
    {"TheBackdropMoves",
     [](Stage& s) {
         s.backdrop->runAction(MoveBy::create(0.1f, Vec2{3, 0}));
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChangedRedrawChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& change) { return std::string(change.param.name); });

TEST_F(ChangedRedrawTest, ANewScreenSizeOrAnUncoveredWindowIsDrawnWhole) {
    drawnFrames(2);
    renderer().redrawWhole();
    EXPECT_EQ(drawnFrames(2), (std::vector<long long>{kScreenPixels, 0}));
    // A wider screen shows the locked 960 x 540 scene between black bars.
    director()->getView()->setFrameSize(1200, 540);
    frames(1, true);
    EXPECT_EQ(renderer().pixelsRedrawnLastFrame(), 1200LL * 540);
    sprites[0]->runAction(MoveBy::create(0.05f, Vec2{5, 0}));
    frames(1, true);
    EXPECT_GT(renderer().pixelsRedrawnLastFrame(), 0);
    EXPECT_LT(renderer().pixelsRedrawnLastFrame(), kScreenPixels / 10);
    PixelBuffer changed = screen();
    renderer().redrawWhole();
    director()->drawScene();
    EXPECT_EQ(changed.rgba, screen().rgba);
    director()->getView()->setFrameSize(960, 540);
}

}  // namespace
}  // namespace engine::testing
