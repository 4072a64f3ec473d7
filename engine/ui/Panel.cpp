/*
 * Draws a container's background in two layers, an optional colour fill and then a picture
 * stretched over the same area. Both layers are skipped while the panel has no area.
 */
#include "engine/ui/Panel.h"

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"

namespace engine {

Panel* Panel::create() { return createAutoreleased<Panel>(); }

// Replaces the centre anchor that the Widget constructor has just set.
Panel::Panel() { anchor_ = Vec2{0, 0}; }

bool Panel::init() { return Widget::init(); }

void Panel::setBackGroundImage(const std::string& name, TextureResType type) {
    background_.load(name, type);
}

void Panel::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                 Color3B color) {
    Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    if (backgroundColor_) {
        // The fill takes the panel's tint like any picture would.
        Color3B c = *backgroundColor_;
        // Scales one channel by another with 255 as one: 200 and 128 give 25600 / 255 = 100, and
        // 255 leaves a value unchanged. The product is computed as int, so it does not overflow a
        // byte.
        auto tint = [](uint8_t a, uint8_t b) { return uint8_t(a * b / 255); };
        const Vec2 corners[4] = {toWorld.apply(Vec2{0, 0}), toWorld.apply(Vec2{size.width, 0}),
                                 toWorld.apply(Vec2{size.width, size.height}),
                                 toWorld.apply(Vec2{0, size.height})};
        renderer.drawSolidQuad(corners,
                               Color4B{tint(c.r, color.r), tint(c.g, color.g), tint(c.b, color.b),
                                       tint(backgroundOpacity_, opacity)});
    }
    // Drawn after the fill so that it lies on top. backgroundOpacity_ does not reach the picture.
    background_.draw(renderer, toWorld, Rect{0, 0, size.width, size.height},
                     Color4B{color.r, color.g, color.b, opacity});
}

}  // namespace engine
