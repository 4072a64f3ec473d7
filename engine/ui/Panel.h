#pragma once

#include <optional>
#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A container widget (a layout's root and groups), anchored at its bottom-left. It may
// fill its area with a colour and/or a picture stretched over it; its size never follows
// the picture.
class Panel : public Widget {
public:
    static Panel* create();
    Panel();
    bool init() override;

    void setBackGroundColor(Color3B color) { backgroundColor_ = color; }
    void removeBackGroundColor() { backgroundColor_.reset(); }
    // Opacity of the colour fill only (0 to 255), on top of the panel's own.
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;
    const char* typeName() const override { return "Panel"; }
    std::string textureName() const override { return background_.name(); }
    const Texture* shownTexture() const override { return background_.texture(); }

private:
    std::optional<Color3B> backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    WidgetPicture background_;
};

}  // namespace engine
