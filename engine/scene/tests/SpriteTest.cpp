/*
 * Checks sprites mostly by drawing them: small PNG files are written to a temporary folder, loaded
 * through the sprite or the texture cache, rendered with the scene, and single pixels are read
 * back. Two colours side by side show which part of a picture landed where and whether it was
 * mirrored. A black pixel is background that no sprite covered.
 */
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/tests/DirectorFixture.h"
#include "testsupport/TempDir.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class SpriteTest : public DirectorTest {
protected:
    // A w x h PNG whose left half is `left` and right half `right`.
    std::string writePicture(const std::string& name, int w, int h, SDL_Color left,
                             SDL_Color right) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // An odd width leaves the extra column to the right half, so no column stays unfilled: w =
        // 5 gives 2 and 3.
        SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
        SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
        std::string path = (dir / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

    // Must stay declared before `dir`: members are initialised in order of declaration, and `dir`
    // is taken from temp.path().
    testsupport::TempDir temp{"sprite-test"};
    fs::path dir = temp.path();
};

const SDL_Color kRed{255, 0, 0, 255};
const SDL_Color kBlue{0, 0, 255, 255};

TEST_F(SpriteTest, APictureGivesItsSizeAndNameAndIsDrawnCentredOnThePosition) {
    std::string path = writePicture("two.png", 20, 10, kRed, kBlue);
    Scene* scene = startScene();
    Sprite* sprite = Sprite::create(path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{20, 10}));
    EXPECT_EQ(sprite->textureName(), path);
    sprite->setPosition(100, 100);
    // 20 x 10 doubled is 40 x 20 about (100, 100), so x runs from 80 to 120 and y from 90 to 110.
    // 85 and 115 fall into the two halves, while x = 125 and y = 115 lie just outside.
    sprite->setScale(2);
    scene->addChild(sprite);
    auto picture = renderScene();
    EXPECT_EQ(picture->readPixel(85, 100), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(picture->readPixel(115, 100), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(picture->readPixel(125, 100), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(picture->readPixel(100, 115), (Color4B{0, 0, 0, 255}));

    sprite->setFlippedX(true);
    picture = renderScene();
    EXPECT_EQ(picture->readPixel(85, 100), (Color4B{0, 0, 255, 255}));
}

TEST_F(SpriteTest, OpacityAndColourReachTheQuad) {
    // White, because the tint multiplies the picture's own colour: white times (0, 255, 0) gives
    // pure green.
    std::string path =
        writePicture("white.png", 10, 10, {255, 255, 255, 255}, {255, 255, 255, 255});
    Scene* scene = startScene();
    Node* parent = Node::create();
    scene->addChild(parent);
    Sprite* sprite = Sprite::create(path);
    sprite->setPosition(50, 50);
    sprite->setColor({0, 255, 0});
    parent->addChild(sprite);
    EXPECT_EQ(renderScene()->readPixel(50, 50), (Color4B{0, 255, 0, 255}));
    // Opacity is handed down the tree, so a parent at 0 hides the sprite although the sprite's own
    // opacity is untouched.
    parent->setOpacity(0);
    EXPECT_EQ(renderScene()->readPixel(50, 50), (Color4B{0, 0, 0, 255}));
}

TEST_F(SpriteTest, AMissingPictureIsLoggedAndLeavesAnEmptySprite) {
    // Has to exist before the create call whose message it is to catch.
    LogCapture capture;
    Sprite* sprite = Sprite::create((dir / "nowhere.png").string());
    // A failed load is not reported by a null sprite. The signs are the null texture and the 0 x 0
    // size checked next.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{0, 0}));
    EXPECT_TRUE(capture.contains("nowhere.png"));
}

TEST_F(SpriteTest, ReinitialisingKeepsPositionScaleAndParent) {
    std::string small = writePicture("small.png", 10, 10, kRed, kRed);
    std::string large = writePicture("large.png", 40, 30, kBlue, kBlue);
    Node* parent = Node::create();
    Sprite* sprite = Sprite::create(small);
    parent->addChild(sprite);
    sprite->setPosition(7, 8);
    sprite->setScale(3);
    // Initialises a sprite already in use. The two pictures differ in size, so a content size left
    // over from the first would be noticed.
    sprite->initWithFile(large);
    EXPECT_EQ(sprite->getContentSize(), (Size{40, 30}));
    EXPECT_EQ(sprite->getPosition(), (Vec2{7, 8}));
    EXPECT_EQ(sprite->getScale(), 3);
    EXPECT_EQ(sprite->getParent(), parent);
    EXPECT_EQ(sprite->textureName(), large);
}

TEST_F(SpriteTest, PartsOfATextureAndSpriteFrames) {
    std::string path = writePicture("sheet.png", 20, 10, kRed, kBlue);
    Scene* scene = startScene();
    Texture* texture = director()->getTextureCache()->addImage(path);
    ASSERT_NE(texture, nullptr);
    // x from 10 to 20 is the blue right half of the sheet, which the pixel read at the end
    // confirms.
    Sprite* part = Sprite::createWithTexture(texture, Rect{10, 0, 10, 10});
    EXPECT_EQ(part->getContentSize(), (Size{10, 10}));
    SpriteFrame* left = SpriteFrame::create(texture, Rect{0, 0, 10, 5}, "left.png");
    Sprite* framed = Sprite::createWithSpriteFrame(left);
    EXPECT_EQ(framed->getContentSize(), (Size{10, 5}));
    // The frame's own name takes precedence over the path of the texture it is cut from.
    EXPECT_EQ(framed->textureName(), "left.png");
    EXPECT_EQ(framed->getTexture(), texture);

    part->setPosition(200, 200);
    scene->addChild(part);
    EXPECT_EQ(renderScene()->readPixel(200, 200), (Color4B{0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine::testing
