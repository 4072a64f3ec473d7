/*
 * Checks what sprites report about themselves and the pixels they leave on the screen. The fixture
 * writes small PNGs into a temporary directory, sprites are built from them by path or through the
 * texture cache, and sample points are read back from the drawn scene. The last test draws one
 * scene twice, through the normal visit and through a separate plain walk over the nodes, and
 * needs both pictures to agree byte for byte, before and after the sprites change.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/PixelBuffer.h"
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
        // The right half takes w - w / 2, so an odd width leaves no unpainted column: for w = 9
        // the halves are 4 and 5 wide.
        SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
        SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
        std::string path = (dir / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

    // A w x h PNG whose every texel differs from its neighbours, with soft alpha.
    std::string writeGradient(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are stepped by the surface's pitch, since SDL may pad a row beyond 4 * w
                // bytes.
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
                p[0] = uint8_t(255 * x / w), p[1] = uint8_t(255 * y / h),
                p[2] = uint8_t(40 * x + y);
                // Alpha runs from 255 down to 255 - 9 * 7 = 192, so where quads overlap, a wrong
                // drawing order changes the pixels.
                p[3] = uint8_t(255 - 9 * ((x + y) % 8));
            }
        std::string path = (dir / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

    // What `draw` puts on a black 960 x 540 picture of the whole screen.
    PixelBuffer drawn(const std::function<void(Renderer&)>& draw) {
        // The target is set before the projection and the clear so that both apply to the picture,
        // and the pixels are read while it is still bound. Afterwards the default target and the
        // view's own projection are put back for whatever draws next.
        Renderer& renderer = *director()->getRenderer();
        auto picture = RenderTarget::create(renderer, 960, 540);
        renderer.setTarget(picture.get());
        renderer.setProjection({0, 0, 960, 540}, PixelRect{0, 0, 960, 540});
        renderer.beginFrame({0, 0, 0, 255});
        draw(renderer);
        PixelBuffer pixels;
        EXPECT_TRUE(renderer.readPixels(pixels));
        renderer.setTarget(nullptr);
        director()->getView()->applyProjection();
        return pixels;
    }

    // Members are initialised in the order they are declared, so temp must stay above dir, which
    // takes its path from it.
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
    // Scaled by 2 and centred on (100, 100), the 20 x 10 picture covers x 80 to 120 and y 90 to
    // 110. The points at x 85 and 115 lie in its left and right halves; (125, 100) and (100, 115)
    // lie just outside, on the black background.
    sprite->setPosition(100, 100);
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
    // Only the parent is changed: the sprite has to pick up the opacity from above it.
    parent->setOpacity(0);
    EXPECT_EQ(renderScene()->readPixel(50, 50), (Color4B{0, 0, 0, 255}));
}

// A failed load still returns a sprite, so the caller gets an object with no texture and zero size
// rather than null, and the log line naming the file is what tells of the failure.
TEST_F(SpriteTest, AMissingPictureIsLoggedAndLeavesAnEmptySprite) {
    LogCapture capture;
    Sprite* sprite = Sprite::create((dir / "nowhere.png").string());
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
    // A second init on a live sprite replaces its picture, size and name, but must leave alone
    // what was set on it as a node: its place, scale and parent.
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
    // The rectangle is in texels of the sheet: x 10 to 20 is its blue half, which the pixel read
    // at the end confirms.
    Sprite* part = Sprite::createWithTexture(texture, Rect{10, 0, 10, 10});
    EXPECT_EQ(part->getContentSize(), (Size{10, 10}));
    SpriteFrame* left = SpriteFrame::create(texture, Rect{0, 0, 10, 5}, "left.png");
    Sprite* framed = Sprite::createWithSpriteFrame(left);
    EXPECT_EQ(framed->getContentSize(), (Size{10, 5}));
    EXPECT_EQ(framed->textureName(), "left.png");
    EXPECT_EQ(framed->getTexture(), texture);

    part->setPosition(200, 200);
    scene->addChild(part);
    EXPECT_EQ(renderScene()->readPixel(200, 200), (Color4B{0, 0, 255, 255}));
}

// Every sprite of the scene, by hand: its quad from the product of the transforms from the
// scene down, as a frame's walk multiplies them, with its picture, flips, colour and opacity.
void drawByHand(Renderer& renderer, Node* node, const AffineTransform& parentToWorld) {
    // The parent's matrix stands on the left, so a corner goes through the node's own transform
    // first and its ancestors' after it.
    AffineTransform toWorld = parentToWorld * node->getNodeToParentTransform();
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->getTexture()) {
        Size size = sprite->getContentSize();
        const Vec2 corners[4] = {toWorld.apply(Vec2{0, 0}), toWorld.apply(Vec2{size.width, 0}),
                                 toWorld.apply(Vec2{size.width, size.height}),
                                 toWorld.apply(Vec2{0, size.height})};
        Color3B c = sprite->getDisplayedColor();
        renderer.drawQuad(sprite->getTexture(), corners, sprite->getTextureRect(),
                          Color4B{c.r, c.g, c.b, sprite->getDisplayedOpacity()},
                          sprite->isFlippedX(), sprite->isFlippedY());
    }
    // A node is drawn before its children, and siblings in list order. See-through quads blend
    // differently in another order, so the frame's walk has to keep to this one for the pictures
    // to match.
    for (Node* child : node->getChildren()) drawByHand(renderer, child, toWorld);
}

TEST_F(SpriteTest, AFrameDrawsEverySpriteAsItsTransformPictureAndFlipsGiveToThePixel) {
    Texture* gradient = director()->getTextureCache()->addImage(writeGradient("g.png", 16, 12));
    Texture* other = director()->getTextureCache()->addImage(writeGradient("o.png", 9, 20));
    ASSERT_TRUE(gradient && other);
    Scene* scene = startScene();
    Node* group = Node::create();
    group->setPosition(480, 270);
    group->setRotation(17);
    group->setScale(1.3f);
    group->setOpacity(200);
    group->setColor({255, 180, 90});
    scene->addChild(group);
    // One sprite per way of placing a picture, in the scene and in a turned, tinted group.
    struct Case {
        Vec2 position;
        float rotation, scaleX, scaleY;
        bool flipX, flipY;
        Rect part;  // empty: the whole picture
        Vec2 anchor;
    };
    // The last two give a part explicitly: a cut-out of 7 x 5 texels, and one equal to the whole
    // 16 x 12 gradient. The last position lies left of the screen's edge in the scene itself, but
    // well inside it in the group at (480, 270).
    const Case cases[] = {
        {{40, 40}, 0, 1, 1, false, false, {}, {0.5f, 0.5f}},
        {{120.5f, 60.25f}, 33, 1, 1, false, false, {}, {0.5f, 0.5f}},
        {{200, 80}, 0, 2.5f, 0.75f, true, false, {}, {0.5f, 0.5f}},
        {{300, 90}, -71, 3, 3, false, true, {}, {0, 1}},
        {{400, 100}, 180, 2, 2, true, true, {2, 3, 7, 5}, {0.5f, 0.5f}},
        {{-30, 20}, 90, 4, 4, false, false, {0, 0, 16, 12}, {0.25f, 0.75f}},
    };
    // Holds the scene's own six sprites at 0 to 5 and the group's six at 6 to 11, so an index
    // further down picks a case and a parent: sprites[7] is the second case in the group.
    std::vector<Sprite*> sprites;
    for (Node* parent : {static_cast<Node*>(scene), group})
        for (const Case& c : cases) {
            Sprite* sprite = Sprite::createWithTexture(gradient);
            if (c.part.size.width > 0) sprite->setTextureRect(c.part);
            sprite->setPosition(c.position);
            sprite->setRotation(c.rotation);
            sprite->setScaleX(c.scaleX);
            sprite->setScaleY(c.scaleY);
            sprite->setFlippedX(c.flipX);
            sprite->setFlippedY(c.flipY);
            sprite->setAnchorPoint(c.anchor);
            parent->addChild(sprite);
            sprites.push_back(sprite);
        }
    // Draws the same state both ways and compares the bytes. The count of lit pixels guards
    // against an empty match, as two black pictures would be equal too.
    auto expectSame = [&](const char* when) {
        PixelBuffer frame = drawn([&](Renderer& r) {
            scene->visit(r, AffineTransform::identity(), 255, Color3B::WHITE);
        });
        PixelBuffer byHand =
            drawn([&](Renderer& r) { drawByHand(r, scene, AffineTransform::identity()); });
        EXPECT_TRUE(frame.rgba == byHand.rgba) << when;
        int lit = 0;
        for (size_t i = 0; i < frame.rgba.size(); i += 4) lit += frame.rgba[i + 1] > 0;
        EXPECT_GT(lit, 2000) << when;
    };
    expectSame("as made");
    // Changes after a frame: the next frame draws what the sprites show now.
    sprites[0]->setFlippedX(true);
    sprites[1]->setTextureRect({4, 4, 8, 6});
    sprites[2]->setTexture(other);
    sprites[3]->setSpriteFrame(SpriteFrame::create(other, Rect{1, 2, 6, 15}, "part.png"));
    sprites[4]->setFlippedY(false);
    sprites[7]->setPosition(50, -20);
    sprites[8]->setRotation(-5);
    // Turning the group moves its six sprites without a call on any of them, so a quad kept from
    // the earlier frame would show up here as a difference.
    group->setRotation(-40);
    group->setOpacity(255);
    expectSame("after changes");
}

}  // namespace
}  // namespace engine::testing
