/*
 * A touch widget that holds three pictures and picks one at each draw from its enabled and
 * highlighted state. The normal picture alone sets the widget's size; whichever picture is picked
 * is drawn into that area. Nothing is stored when the state changes, so a new state shows at the
 * next draw.
 */
#include "engine/ui/Button.h"

#include "engine/base/Create.h"

namespace engine {

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    return createAutoreleased<Button>(normal, pressed, disabled, type);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
    // The call is virtual, so a subclass's own init() runs before any picture is loaded.
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_.load(name, type);
    adaptSizeTo(normal_.size());
}

// No size change here or for the disabled picture, so the button keeps its extent when its state
// changes.
void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_.load(name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_.load(name, type);
}

void Button::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                  Color3B color) {
    Size size = getContentSize();
    Rect area{0, 0, size.width, size.height};
    const WidgetPicture* picture = &normal_;
    // Disabled wins over highlighted, but only with a disabled picture; without one the highlight
    // tests below still apply.
    if (!isEnabled() && !disabled_.empty()) {
        picture = &disabled_;
    } else if (isHighlighted() && !pressed_.empty()) {
        picture = &pressed_;
    } else if (isHighlighted()) {
        // Grown about the centre at draw time only, so the button's own scale (and any
        // pulse running on it) is left alone.
        Size grown = size * kPressedZoom;
        // A 100 x 40 button grows to 110 x 44 and starts at (-5, -2), which keeps its centre in
        // place.
        area = Rect{(size.width - grown.width) / 2, (size.height - grown.height) / 2, grown.width,
                    grown.height};
    }
    picture->draw(renderer, toWorld, area, Color4B{color.r, color.g, color.b, opacity});
}

}  // namespace engine
