/*
 * Holds the texture and source rectangle of one widget picture and draws it over a given area.
 * load fills them from either a sheet frame or a whole file, and draw reads them until the next
 * load or clear.
 */
#include "engine/ui/WidgetPicture.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

void WidgetPicture::load(const std::string& name, TextureResType type) {
    clear();
    // Kept even when loading fails, so the name still tells which picture was asked for.
    name_ = name;
    if (name.empty()) return;
    if (type == TextureResType::PLIST) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            // The texture is the one the frame belongs to, so rect_ is needed to pick out the
            // frame.
            texture_ = frame->getTexture();
            rect_ = frame->getRect();
        }
        return;
    }
    texture_ = Director::getInstance()->getTextureCache()->addImage(name);
    if (texture_) rect_ = Rect{0, 0, float(texture_->width()), float(texture_->height())};
}

void WidgetPicture::clear() {
    texture_.reset();
    rect_ = Rect{};
    name_.clear();
}

void WidgetPicture::draw(Renderer& renderer, const AffineTransform& toWorld, const Rect& local,
                         Color4B color) const {
    if (!texture_ || local.size.width <= 0 || local.size.height <= 0) return;
    const Vec2 corners[4] = {toWorld.apply(Vec2{local.minX(), local.minY()}),
                             toWorld.apply(Vec2{local.maxX(), local.minY()}),
                             toWorld.apply(Vec2{local.maxX(), local.maxY()}),
                             toWorld.apply(Vec2{local.minX(), local.maxY()})};
    // rect_ selects the source pixels and the corners give the target, so differing sizes stretch
    // the picture.
    renderer.drawQuad(texture_.get(), corners, rect_, color);
}

}  // namespace engine
