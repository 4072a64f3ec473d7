#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextureResType.h"

namespace engine {

class Renderer;

// One picture of a widget: a whole file or a sprite frame, drawn stretched over a rectangle
// of the widget. A missing picture is logged by the cache it comes from and draws nothing.
class WidgetPicture {
public:
    // "" clears the picture.
    void load(const std::string& name, TextureResType type);
    void clear();
    bool empty() const { return !texture_; }
    // The picture's own size in pixels (0 when empty).
    Size size() const { return texture_ ? rect_.size : Size{}; }
    const std::string& name() const { return name_; }
    Texture* texture() const { return texture_.get(); }

    // `local`: the rectangle to cover, in the widget's space.
    void draw(Renderer& renderer, const AffineTransform& toWorld, const Rect& local,
              Color4B color) const;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

}  // namespace engine
