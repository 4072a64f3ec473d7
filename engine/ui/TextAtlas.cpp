/*
 * Draws text by cutting equal cells out of one character-map texture. setProperty stores the text,
 * map and cell size and setString replaces the text alone; both end in resize, which makes the
 * widget one cell wide per byte. draw turns each byte into a cell number and emits one quad for
 * it.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

TextAtlas* TextAtlas::create() { return createAutoreleased<TextAtlas>(); }

bool TextAtlas::init() { return Widget::init(); }

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startChar) {
    text_ = text;
    charMapFile_ = charMapFile;
    // Cleared first, so a bad cell size or a map that fails to load leaves no trace of the
    // previous map and the size falls to zero.
    map_.reset();
    itemWidth_ = itemHeight_ = 0;
    startChar_ = startChar.empty() ? 0 : static_cast<unsigned char>(startChar[0]);
    if (itemWidth < 1 || itemHeight < 1) {
        log("TextAtlas: %s: cells of %dx%d cannot be drawn", charMapFile.c_str(), itemWidth,
            itemHeight);
    } else if (Texture* map = Director::getInstance()->getTextureCache()->addImage(charMapFile)) {
        map_ = map;
        itemWidth_ = itemWidth;
        itemHeight_ = itemHeight;
    }
    resize();
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    resize();
}

void TextAtlas::resize() {
    adaptSizeTo(map_ ? Size{float(itemWidth_) * float(text_.size()), float(itemHeight_)} : Size{});
}

void TextAtlas::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                     Color3B color) {
    if (!map_) return;
    // map_ is set only together with cell sizes of at least 1, so neither division meets a zero.
    int columns = map_->width() / itemWidth_;
    int cells = columns * (map_->height() / itemHeight_);
    Color4B tint{color.r, color.g, color.b, opacity};
    float w = float(itemWidth_), h = float(itemHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        int cell = int(static_cast<unsigned char>(text_[i])) - int(startChar_);
        // Also guards the divisions below: a map narrower than one cell has 0 columns, hence 0
        // cells, and each character is skipped here.
        if (cell < 0 || cell >= cells) continue;
        // With 10 x 20 cells in 3 columns starting at '0', the character '4' is cell 4: column 1,
        // row 1, source origin (10, 20).
        Rect source{float(cell % columns) * w, float(cell / columns) * h, w, h};
        float x = float(i) * w;
        const Vec2 corners[4] = {toWorld.apply(Vec2{x, 0}), toWorld.apply(Vec2{x + w, 0}),
                                 toWorld.apply(Vec2{x + w, h}), toWorld.apply(Vec2{x, h})};
        renderer.drawQuad(map_.get(), corners, source, tint);
    }
}

}  // namespace engine
