/*
 * Turns a texture, a part of one or a sprite frame into a quad. The init and set methods store the
 * picture and pass its rectangle to setTextureRect(), which sets the content size and marks the
 * cached quad stale. draw() rebuilds the quad only when it is marked, then places its corners with
 * the node's transform. The texture name is kept separately and set by the callers, since
 * setTexture() leaves it alone.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {
namespace {

// create(...) forms whose init is not plain init(): same ownership rules as createAutoreleased.
template <class Init>
Sprite* createSprite(Init&& init) {
    auto* sprite = new Sprite();
    if (!init(*sprite)) {
        // Not yet autoreleased, so the sprite still belongs to this function and is deleted
        // directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite::Sprite() { anchor_ = Vec2{0.5f, 0.5f}; }

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return createSprite([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createSprite([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, Rect rectPx) {
    return createSprite([&](Sprite& s) { return s.initWithTexture(texture, rectPx); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createSprite([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

bool Sprite::init() {
    setTexture(nullptr);
    textureName_.clear();
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // A missing picture still makes a sprite: empty, so the scene goes on without it.
    Texture* texture = Director::getInstance()->getTextureCache()->addImage(file);
    initWithTexture(texture);
    // Replaces the name initWithTexture() took from the texture, so the requested path is kept
    // even when no picture was loaded.
    textureName_ = file;
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    setTexture(texture);
    textureName_ = texture ? texture->path() : "";
    return true;
}

bool Sprite::initWithTexture(Texture* texture, Rect rectPx) {
    texture_ = texture;
    // Without a texture the given rectangle is dropped, so the sprite gets size 0 instead of an
    // invisible area.
    setTextureRect(texture ? rectPx : Rect{});
    textureName_ = texture ? texture->path() : "";
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect{0, 0, float(texture->width()), float(texture->height())}
                           : Rect{});
}

void Sprite::setTextureRect(Rect rectPx) {
    rect_ = rectPx;
    // The one place that marks the quad stale for a new picture: code that assigns texture_ must
    // call setTextureRect() afterwards, or draw() goes on using the old quad.
    quadStale_ = true;
    setContentSize(rectPx.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        setTexture(nullptr);
        textureName_.clear();
        return;
    }
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
    textureName_ = frame->getName();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                  Color3B color) {
    if (quadStale_) {
        // The empty result is cached as well, so a sprite with nothing to show stops at the
        // texture check below on later frames.
        const bool shows = texture_ && rect_.size.width > 0 && rect_.size.height > 0;
        quad_ =
            shows ? QuadTexture::of(texture_.get(), rect_, flippedX_, flippedY_) : QuadTexture{};
        quadStale_ = false;
    }
    if (!quad_.texture) return;
    // Corners come from the content size, not from rect_. A 64x32 part whose content size is later
    // set to 128x64 is drawn stretched to that size, with no need to rebuild the quad.
    Size size = getContentSize();
    const Vec2 corners[4] = {toWorld.apply(Vec2{0, 0}), toWorld.apply(Vec2{size.width, 0}),
                             toWorld.apply(Vec2{size.width, size.height}),
                             toWorld.apply(Vec2{0, size.height})};
    renderer.drawQuad(quad_, corners, Color4B{color.r, color.g, color.b, opacity});
}

}  // namespace engine
