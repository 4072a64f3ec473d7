#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A pressable picture. Normal, pressed and disabled pictures; "" means none: without a
// pressed picture the normal one is drawn slightly enlarged while held, without a disabled
// one the normal one shows. Touch-enabled from the start. Its opacity does not change what
// it takes: a button at opacity 0 or 1 is still pressed by the touches that land on it.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    // The size follows the normal picture unless the layout fixed one.
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;
    const char* typeName() const override { return "Button"; }
    // The normal picture's name: what the button is, whatever state it is drawn in.
    std::string textureName() const override { return normal_.name(); }
    const Texture* shownTexture() const override { return normal_.texture(); }

    // How much bigger the normal picture is drawn while held, when there is no pressed one.
    static constexpr float kPressedZoom = 1.1f;

private:
    WidgetPicture normal_;
    WidgetPicture pressed_;
    WidgetPicture disabled_;
};

}  // namespace engine
