// The story's sprite classes: made from pictures and sheet frames that must exist, their touch
// rectangles, and the pixel test that tells a picture's drawn parts from its transparent ones.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/tests/TestPictures.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/kit/PictureSprite.h"
#include "game/kit/SpriteFish.h"
#include "game/kit/SpriteModel.h"
#include "testsupport/StageTest.h"

namespace {

// A 56 by 56 picture with a wide cap, a narrower stem and transparent corners. The points in the
// tests below are worked out from that size and shape, so another picture would need new ones.
constexpr const char* kMushroom = "picLMF/item/mushroom_a1.png";

class TouchableSpriteTest : public gametest::StageTest {
protected:
    // adopt() takes over the reference that `new` made, so the touch is released when this
    // returns.
    static bool touches(const SpriteFish* fish, engine::Vec2 at) {
        auto touch = engine::RefPtr<engine::Touch>::adopt(new engine::Touch(1, at));
        return fish->containsTouchLocation(touch.get());
    }
};

TEST_F(TouchableSpriteTest, SpritesComeOnlyFromPicturesAndFramesThatExist) {
    SpriteModel* mushroom = SpriteModel::create(kMushroom);
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->getContentSize(), (engine::Size{56, 56}));
    EXPECT_EQ(SpriteModel::create("picLMF/item/nothing.png"), nullptr);
    EXPECT_EQ(SpriteModel::createWithFrame("nothing.png"), nullptr);
    EXPECT_EQ(SpriteFish::create("picLMF/item/nothing.png"), nullptr);
    EXPECT_EQ(PictureSprite::create("picLMF/item/nothing.png"), nullptr);
    ASSERT_NE(PictureSprite::create(kMushroom), nullptr);
    EXPECT_EQ(PictureSprite::create(kMushroom)->getPos(), 0);

    // Frames are looked up by name among the loaded sheets, so the sheet comes first. With it
    // loaded, an unknown name must still give null.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "picLMF/plist/daren.plist", "picLMF/plist/daren.png"));
    EXPECT_EQ(SpriteFish::createWithFrame("nofish1.png"), nullptr);
    SpriteFish* fish = SpriteFish::createWithFrame("bimuyu1.png");
    ASSERT_NE(fish, nullptr);
    EXPECT_TRUE(fish->isTouchable());
    // The frame's own size, not the sheet's.
    EXPECT_EQ(fish->rect().size, fish->getContentSize());
    // The sheet's texture holds many frames; a rectangle as wide as the texture would take touches
    // far beside the fish.
    EXPECT_LT(fish->rect().size.width, fish->getTexture()->width());
    ASSERT_NE(SpriteModel::createWithFrame("bimuyu1.png"), nullptr);
}

TEST_F(TouchableSpriteTest, FishTouchRectangleIsMeasuredFromTheAnchor) {
    SpriteFish* fish = SpriteFish::create(kMushroom);
    ASSERT_NE(fish, nullptr);
    stage->addChild(fish);
    fish->setPosition(300, 200);
    struct Case {
        engine::Vec2 at;
        bool inside;
    };
    // The fish stands at (300, 200) and is 56 wide and high. Across, the rectangle is centred: 300
    // - 28 = 272 to 328, with the right edge inside and the left one outside. Upwards it starts at
    // the position itself, from 200 to 256 with both ends outside, so (300, 190) misses although a
    // centred picture would be drawn there.
    for (Case c : {Case{{328, 201}, true}, Case{{272, 201}, false}, Case{{273, 201}, true},
                   Case{{300, 200}, false}, Case{{300, 255.5f}, true}, Case{{300, 256}, false},
                   Case{{300, 190}, false}}) {
        EXPECT_EQ(touches(fish, c.at), c.inside) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(TouchableSpriteTest, PictureTouchCoversThePictureWhereverItsAnchorIs) {
    PictureSprite* picture = PictureSprite::create(kMushroom);
    stage->addChild(picture);
    picture->setPosition(100, 100);  // centred on it
    auto at = [&](float x, float y) {
        auto touch = engine::RefPtr<engine::Touch>::adopt(new engine::Touch(1, {x, y}));
        return picture->containsTouchLocation(touch.get());
    };
    // Centred on (100, 100), the picture covers 72 to 128 both ways, unlike the fish's rectangle.
    // So 75 and 125 are inside, while x 130 and y 71 fall just outside.
    EXPECT_TRUE(at(75, 75));
    EXPECT_TRUE(at(125, 125));
    EXPECT_FALSE(at(130, 100));
    EXPECT_FALSE(at(100, 71));

    picture->setPos(4, stage);
    EXPECT_EQ(picture->getPos(), 4);
    EXPECT_EQ(picture->getLayer(), stage);
}

TEST_F(TouchableSpriteTest, RealSpriteHitCountsOnlyDrawnPixels) {
    PictureSprite* mushroom = PictureSprite::create(kMushroom);
    stage->addChild(mushroom);
    mushroom->setPosition(200, 100);  // taken as the bottom-left corner
    struct Case {
        engine::Vec2 local;
        bool hit;
        const char* where;
    };
    // Points are measured from the picture's bottom-left corner: the cap at (28, 36) is tapped at
    // (228, 136). The second pair of misses differs from the first: (8, 11) lies inside the 56 by
    // 56 rectangle and fails only on its transparent pixel, while x -1 and y 57 are outside it
    // altogether.
    for (Case c : {Case{{28, 36}, true, "cap"}, Case{{28, 11}, true, "stem"},
                   Case{{2, 2}, false, "transparent corner"},
                   Case{{8, 11}, false, "beside the stem, under the cap"},
                   Case{{-1, 20}, false, "left of the rectangle"},
                   Case{{28, 57}, false, "above the rectangle"}}) {
        EXPECT_EQ(mushroom->isClickTheRealSprite(mushroom, mushroom->getPosition() + c.local),
                  c.hit)
            << c.where;
    }

    // The test draws off screen and gives the screen back as it was.
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->target(), nullptr);
    EXPECT_EQ(renderer->projectionDesignRect().size.width, 960);
}

TEST_F(TouchableSpriteTest, RealSpriteHitNeedsAnAlphaOfFive) {
    // Bands of alpha 0, 4, 5 and 255, 8 pixels wide, written as a picture and loaded like
    // any other. The test reads the middle of each band.
    constexpr int kBand = 8;
    // 4 and 5 stand on either side of the limit, and 0 and 255 are the ends of the range.
    const uint8_t alphas[4] = {0, 4, 5, 255};
    // The picture is 32 by 8, and x / 8 picks the band: column 17 falls in band 2, which has alpha
    // 5.
    std::vector<uint8_t> png = engine::test::pngBytes(4 * kBand, kBand, [&](int x, int) {
        return engine::Color4B{255, 255, 255, alphas[x / kBand]};
    });
    ASSERT_FALSE(png.empty());
    std::string file = engine::FileUtils::instance().writablePath() + "alpha-steps.png";
    engine::test::writeFile(file, png);

    PictureSprite* steps = PictureSprite::create(file);
    ASSERT_NE(steps, nullptr);
    stage->addChild(steps);
    steps->setPosition(10, 10);
    // The half keeps the point inside a pixel instead of on the line between two. For band 2, x is
    // 10.5 + 16 + 4 = 30.5; less the sprite's 10, that is 20.5, in the middle of columns 16 to 23,
    // and alpha 5 must count as a hit.
    for (int band = 0; band < 4; ++band)
        EXPECT_EQ(steps->isClickTheRealSprite(steps, {10.5f + band * kBand + kBand / 2, 14}),
                  alphas[band] >= 5)
            << int(alphas[band]);
}

}  // namespace
