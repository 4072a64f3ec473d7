/*
 * A widget that shows one picture stretched over its content size, tinted and faded by the colour
 * and opacity passed to draw.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Create.h"

namespace engine {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    return createAutoreleased<ImageView>(name, type);
}

bool ImageView::init() { return Widget::init(); }

bool ImageView::init(const std::string& name, TextureResType type) {
    if (!init()) return false;
    loadTexture(name, type);
    return true;
}

// The picture must be loaded before its size is read; reversed, the widget would adapt to the
// previous picture.
void ImageView::loadTexture(const std::string& name, TextureResType type) {
    picture_.load(name, type);
    adaptSizeTo(picture_.size());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                     Color3B color) {
    // Read at each draw, so a later size change needs no reload.
    Size size = getContentSize();
    picture_.draw(renderer, toWorld, Rect{0, 0, size.width, size.height},
                  Color4B{color.r, color.g, color.b, opacity});
}

}  // namespace engine
