/*
 * Shows a text in a bitmap font. A change of font or text runs relayout, which has the font place
 * the glyphs and sizes the widget to the result; draw only transforms the stored quads, so it does
 * no layout work per frame.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"

namespace engine {

TextBMFont* TextBMFont::create() { return createAutoreleased<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    return createAutoreleased<TextBMFont>(text, fntFile);
}

bool TextBMFont::init() { return Widget::init(); }

// A font that fails to load does not fail init: the label exists, is empty, and can be given
// another font later.
bool TextBMFont::init(const std::string& text, const std::string& fntFile) {
    if (!init()) return false;
    text_ = text;
    setFntFile(fntFile);
    return true;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    font_ = fntFile.empty() ? nullptr : BMFont::load(fntFile);
    relayout();
}

void TextBMFont::setString(const std::string& text) {
    text_ = text;
    relayout();
}

void TextBMFont::relayout() {
    // Without a font the layout is reset, so no quads of an earlier font remain.
    layout_ = font_ ? font_->layoutText(text_) : BMFont::Layout{};
    adaptSizeTo(layout_.size);
}

void TextBMFont::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                      Color3B color) {
    if (!font_ || !font_->page()) return;
    Color4B tint{color.r, color.g, color.b, opacity};
    for (const BMFont::Quad& q : layout_.quads) {
        // The corners run round the rectangle from its minimum point, while texRectPx picks the
        // glyph's pixels on the font page.
        const Vec2 corners[4] = {toWorld.apply(Vec2{q.local.minX(), q.local.minY()}),
                                 toWorld.apply(Vec2{q.local.maxX(), q.local.minY()}),
                                 toWorld.apply(Vec2{q.local.maxX(), q.local.maxY()}),
                                 toWorld.apply(Vec2{q.local.minX(), q.local.maxY()})};
        renderer.drawQuad(font_->page(), corners, q.texRectPx, tint);
    }
}

}  // namespace engine
