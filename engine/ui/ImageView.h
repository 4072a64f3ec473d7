#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A picture widget; the picture can be changed while the scene runs.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& name, TextureResType type);

    // "" clears the picture. The size follows the picture unless the layout fixed one.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;
    const char* typeName() const override { return "ImageView"; }
    std::string textureName() const override { return picture_.name(); }
    const Texture* shownTexture() const override { return picture_.texture(); }

private:
    WidgetPicture picture_;
};

}  // namespace engine
