#include "game/kit/LabelButton.h"

#include "engine/base/Create.h"
#include "engine/ui/TextBMFont.h"

namespace {
// Dark brown, the colour of the game's outlines: readable on every button picture.
constexpr engine::Color3B kInk{91, 58, 36};
}  // namespace

LabelButton* LabelButton::create(const std::string& picture, const std::string& text,
                                 float textScale) {
    return engine::createAutoreleased<LabelButton>(picture, text, textScale);
}

bool LabelButton::init(const std::string& picture, const std::string& text, float textScale) {
    if (!engine::Button::init(picture, "", "", engine::TextureResType::LOCAL)) return false;
    label_ = engine::TextBMFont::create(text, kFont);
    if (!label_) return false;
    label_->setScale(textScale);
    label_->setColor(kInk);
    engine::Size size = getContentSize();
    // A little above the middle: the pictures' lower rim is their shadow.
    label_->setPosition(size.width / 2, size.height / 2 + 2);
    addChild(label_);
    return true;
}

void LabelButton::setText(const std::string& text) { label_->setString(text); }

const std::string& LabelButton::text() const { return label_->getString(); }

void LabelButton::setTextColor(engine::Color3B color) { label_->setColor(color); }
