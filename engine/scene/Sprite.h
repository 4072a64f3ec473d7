#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/QuadTexture.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

// A picture (or a part of one) as a quad centred on its position. A missing file is logged
// and leaves a sprite without texture and of size 0, never a crash.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, Rect rectPx);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Defined beside SpriteFrameCache, which it reads.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    bool init() override;
    // Re-initialising keeps position, scale and parent; only the picture changes.
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, Rect rectPx);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // The whole texture becomes the shown rect.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Part of the texture in pixels (origin top-left); the content size follows.
    void setTextureRect(Rect rectPx);
    const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setFlippedX(bool flipped) {
        flippedX_ = flipped;
        quadStale_ = true;
    }
    void setFlippedY(bool flipped) {
        flippedY_ = flipped;
        quadStale_ = true;
    }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;
    const char* typeName() const override { return "Sprite"; }
    // The file path or the frame name.
    std::string textureName() const override { return textureName_; }
    const Texture* shownTexture() const override { return texture_.get(); }

private:
    // The picture's side of the quad (no texture when there is nothing to draw), worked out
    // again after the picture, part or flips change. First, beside the node's own fields, as
    // it is all a frame reads of the sprite.
    QuadTexture quad_;
    bool quadStale_ = true;
    bool flippedX_ = false;
    bool flippedY_ = false;
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string textureName_;
};

}  // namespace engine
