#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Button.h"

namespace engine {
class TextBMFont;
}

// A button with words or a number on it, in the game's text font: the grown-up gate's
// answers and the grown-up page's controls. Its text is what the dump shows for it.
class LabelButton : public engine::Button {
public:
    // The font of every word the game writes: built with the letters of each language.
    static constexpr const char* kFont = "fonts/lumatext.fnt";

    static LabelButton* create(const std::string& picture, const std::string& text,
                               float textScale = 1.0f);
    using engine::Button::init;
    bool init(const std::string& picture, const std::string& text, float textScale);

    void setText(const std::string& text);
    const std::string& text() const;
    void setTextColor(engine::Color3B color);

    std::optional<std::string> shownText() const override { return text(); }

private:
    engine::TextBMFont* label_ = nullptr;  // a child
};
