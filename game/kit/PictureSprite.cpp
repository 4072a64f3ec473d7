/*
 * Decides whether a touch hits a picture, by its rectangle or by the alpha of the pixel under it.
 * The pixel test checks the rectangle first, then draws the sprite off screen with the director's
 * renderer and reads one pixel back. Without a renderer no point counts as a hit.
 */
#include "game/kit/PictureSprite.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/kit/SpriteFactory.h"

namespace {

// Nearly transparent edge pixels do not count as the picture.
constexpr uint8_t kMinAlpha = 5;

// The alpha of `sprite`'s own picture at pixel (x, y), origin bottom-left.
uint8_t alphaAt(engine::Sprite* sprite, int w, int h, int x, int y) {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) return 0;
    engine::RefPtr<engine::RenderTarget> target = engine::RenderTarget::create(*renderer, w, h);
    if (!target) return 0;
    // The renderer is shared, so its target and projection are kept here and put back before
    // returning; otherwise later drawing would go to the small target.
    engine::RenderTarget* previousTarget = renderer->target();
    engine::Rect previousDesign = renderer->projectionDesignRect();
    engine::PixelRect previousPixels = renderer->projectionPixelRect();

    renderer->setTarget(target.get());
    renderer->setProjection({0, 0, static_cast<float>(w), static_cast<float>(h)},
                            engine::PixelRect{0, 0, w, h});
    renderer->beginFrame(engine::Color4B{0, 0, 0, 0});
    sprite->draw(*renderer, engine::AffineTransform::identity(), 255, engine::Color3B::WHITE);
    // Drawing may still be queued, so it is flushed before the read and before the target changes
    // back.
    renderer->flush();
    uint8_t alpha = target->readPixel(x, y).a;

    renderer->setTarget(previousTarget);
    renderer->setProjection(previousDesign, previousPixels);
    return alpha;
}

}  // namespace

PictureSprite* PictureSprite::create() { return engine::createAutoreleased<PictureSprite>(); }

PictureSprite* PictureSprite::create(const std::string& file) {
    return spritefactory::fromFile<PictureSprite>(file);
}

engine::Rect PictureSprite::rect() const { return {{0, 0}, getTextureRect().size}; }

bool PictureSprite::containsTouchLocation(engine::Touch* touch) const {
    return rect().containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool PictureSprite::isClickTheRealSprite(engine::Sprite* sprite, engine::Vec2 point) const {
    // With this sprite at (100, 50), an 80 by 60 picture and the point (180, 70), local is (80,
    // 20): on the far edge, so x is cut to 79. Scale, rotation and anchor play no part.
    engine::Vec2 local = point - getPosition();
    engine::Size size = sprite->getContentSize();
    if (!engine::Rect{{0, 0}, size}.containsPoint(local)) return false;
    int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    // The far edges belong to the rectangle; read the last pixel there.
    int x = std::min(static_cast<int>(local.x), w - 1);
    int y = std::min(static_cast<int>(local.y), h - 1);
    return alphaAt(sprite, w, h, x, y) >= kMinAlpha;
}

// Only stores the two values: pos does not move the sprite, and the layer must still be alive when
// getLayer's result is used.
void PictureSprite::setPos(int pos, engine::Layer* layer) {
    pos_ = pos;
    layer_ = layer;
}
