#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace engine {

// A label drawn from a character map: a picture of equal cells, row by row, the first cell
// showing `startChar` and each next cell the next character code. Each byte of the text is
// one cell wide; a character outside the map leaves its cell empty.
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    bool init() override;

    // Cells must be at least 1 x 1 and the map must load; otherwise logged, nothing drawn.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                     int itemHeight, const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;
    const char* typeName() const override { return "TextAtlas"; }
    std::string textureName() const override { return charMapFile_; }
    std::optional<std::string> shownText() const override { return text_; }
    const Texture* shownTexture() const override { return map_.get(); }

private:
    void resize();

    std::string text_;
    std::string charMapFile_;
    RefPtr<Texture> map_;
    int itemWidth_ = 0, itemHeight_ = 0;
    unsigned char startChar_ = 0;
};

}  // namespace engine
