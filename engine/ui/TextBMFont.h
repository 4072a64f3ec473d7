#pragma once

#include <string>

#include "engine/ui/BMFont.h"
#include "engine/ui/Widget.h"

namespace engine {

// A label in a bitmap font. Its size is the laid-out text's box.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    bool init(const std::string& text, const std::string& fntFile);

    // A font that cannot be loaded is logged once and leaves the label empty.
    void setFntFile(const std::string& fntFile);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const BMFont::Layout& layout() const { return layout_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;
    const char* typeName() const override { return "TextBMFont"; }
    std::string textureName() const override { return fntFile_; }
    std::optional<std::string> shownText() const override { return text_; }
    const Texture* shownTexture() const override { return font_ ? font_->page() : nullptr; }

private:
    void relayout();

    std::string fntFile_;
    std::string text_;
    RefPtr<BMFont> font_;
    BMFont::Layout layout_;
};

}  // namespace engine
