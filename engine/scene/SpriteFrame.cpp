/*
 * Creates autoreleased frames that name a rectangle of a texture; each retains its texture, so a
 * living frame keeps the picture alive.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Create.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rectPx, const std::string& name) {
    return createAutoreleased<SpriteFrame>(texture, rectPx, name);
}

bool SpriteFrame::init(Texture* texture, Rect rectPx, const std::string& name) {
    texture_ = texture;
    rect_ = rectPx;
    name_ = name;
    return true;
}

}  // namespace engine
