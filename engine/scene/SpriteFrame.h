#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

// A named part of a picture: the texture and the rectangle in it (pixels, origin top-left).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, Rect rectPx, const std::string& name);
    bool init(Texture* texture, Rect rectPx, const std::string& name);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    const std::string& getName() const { return name_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

}  // namespace engine
