/*
 * Builds the settings page as two columns of rows and passes changes on to GrownupSettings or
 * Profiles. open creates the page and adds it to the scene; init lays out the sheet, title and
 * close button, then hands a left edge, a width and a top to addVolumes and addSwitches. After
 * that everything runs from tap and slider handlers, which store a value first and then update the
 * control that shows it. Starting over goes through a question panel held in confirm_, which is
 * null while no question is open.
 */
#include "game/scenes/menus/GrownupPage.h"

#include <algorithm>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GrownupSettings.h"
#include "game/core/Profiles.h"
#include "game/core/SoundManager.h"
#include "game/core/SpokenScript.h"
#include "game/kit/LabelButton.h"
#include "game/kit/Tap.h"
#include "game/kit/VolumeSlider.h"
#include "game/promo/UIDtBtn.h"

namespace {

using Volume = GrownupSettings::Volume;

constexpr engine::Color3B kPaper{255, 247, 230};
constexpr engine::Color3B kInk{91, 58, 36};
constexpr float kRow = 84;
constexpr float kGap = 30;
constexpr float kMaxColumn = 420;
constexpr float kLabelScale = 0.62f;
constexpr float kButtonScale = 0.8f;

struct VolumeRow {
    Volume which;
    const char* name;
    const char* label;
};
// addVolumes lays the sliders out in this order, from the top down.
constexpr VolumeRow kVolumes[] = {{Volume::Voice, "voice_volume", "Voices"},
                                  {Volume::Music, "music_volume", "Music"},
                                  {Volume::Effects, "effects_volume", "Effects"}};

std::string volumeText(const char* label, int value) {
    return std::string(label) + "  " + std::to_string(value);
}

// The language codes a grown-up can pick from: the system's, then those the tree has.
std::vector<std::string> languageChoices() {
    std::vector<std::string> codes{""};
    for (const std::string& code : SpokenScript::shared().languages()) codes.push_back(code);
    return codes;
}

// Makes both the page's sheet and the question over it. At opacity 255 the sheet hides the scene;
// at 235, about 92 percent, the page still shows faintly behind the question.
engine::Panel* paper(engine::Size size, uint8_t opacity) {
    engine::Panel* panel = engine::Panel::create();
    panel->setContentSize(size);
    panel->setBackGroundColor(kPaper);
    panel->setBackGroundColorOpacity(opacity);
    panel->setTouchEnabled(true);  // nothing under it takes a touch
    return panel;
}

engine::TextBMFont* words(const std::string& text, float scale) {
    engine::TextBMFont* label = engine::TextBMFont::create(text, LabelButton::kFont);
    label->setScale(scale);
    label->setColor(kInk);
    return label;
}

}  // namespace

// Looks the code up in a short table and falls back to the code itself, so a language without an
// entry, say "it", is shown as "it" and not as a blank.
std::string GrownupPage::languageName(const std::string& code) {
    static const std::pair<const char*, const char*> kNames[] = {{"", "System"},
                                                                 {"en", "English"},
                                                                 {"de", "Deutsch"},
                                                                 {"fr", "Fran\u00e7ais"},
                                                                 {"es", "Espa\u00f1ol"}};
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    return code;
}

// Returns null when creation fails. With a null scene the page is still made and returned, but not
// attached.
GrownupPage* GrownupPage::open(engine::Scene* scene, std::function<void()> closed) {
    auto* page = engine::createAutoreleased<GrownupPage>(std::move(closed));
    if (page && scene) scene->addChild(page, kZ);
    return page;
}

bool GrownupPage::init(std::function<void()> closed) {
    if (!engine::Layer::init()) return false;
    closed_ = std::move(closed);
    setName("grownup_page");
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();

    engine::Panel* sheet = paper(visible, 255);
    sheet->setPosition(origin.x, origin.y);
    addChild(sheet);

    engine::TextBMFont* title = words("For grown-ups", 0.9f);
    title->setPosition(origin.x + visible.width / 2, origin.y + visible.height - 40);
    addChild(title);

    auto* close = engine::Button::create("comm/btn_home.png");
    close->setName("close");
    close->setScale(0.6f);
    close->setPosition(origin.x + 44, origin.y + visible.height - 44);
    close->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        // The local button called close hides the method of that name, hence this->.
        if (Tap::completed(sender, type, "GrownupPage close")) this->close();
    });
    addChild(close);

    // Three gaps are taken off the width: left margin, middle and right margin. A width of 800
    // gives (800 - 90) / 2 = 355, so the columns run from 30 to 385 and from 415 to 770. From 930
    // on the column stays at 420 and the margins grow instead.
    float column = std::min(kMaxColumn, (visible.width - 3 * kGap) / 2);
    float middle = origin.x + visible.width / 2;
    float top = origin.y + visible.height - 90;
    // Both columns hold five rows 84 apart, so they line up: with top at 500 the first row is at
    // 458 and the last at 122. A row added to one side shifts only that side.
    addVolumes(middle - kGap / 2 - column, column, top);
    addSwitches(middle + kGap / 2, column, top);
    return true;
}

void GrownupPage::addRowLabel(const std::string& text, float x, float y) {
    engine::TextBMFont* label = words(text, kLabelScale);
    // Anchored at the middle of its left edge, so x is where the text starts whatever its length.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    addChild(label);
}

// Left: the three volumes (a label over each slider), captions and the language.
void GrownupPage::addVolumes(float left, float width, float top) {
    float y = top - kRow / 2;
    for (const VolumeRow& row : kVolumes) {
        engine::TextBMFont* label =
            words(volumeText(row.label, GrownupSettings::volume(row.which)), kLabelScale);
        label->setAnchorPoint({0, 0.5f});
        // A volume row is stacked, with the label 24 above the row's centre and the slider 12
        // below it; the other rows put both side by side.
        label->setPosition(left, y + 24);
        addChild(label);
        // The handler outlives the loop, so it takes its own copy of row. It keeps a plain pointer
        // to the label, which is a child of this page just as the slider is.
        VolumeSlider* slider = VolumeSlider::create(
            width - 30, GrownupSettings::volume(row.which), [row, label](int value) {
                GrownupSettings::setVolume(row.which, value);
                // applyVolumes is given no value, so the new one must be stored before this call.
                SoundManager::sharedSoundManager()->applyVolumes();
                label->setString(volumeText(row.label, value));
            });
        slider->setName(row.name);
        slider->setPosition(left + width / 2, y - 12);
        addChild(slider);
        y -= kRow;
    }
    addRowLabel("Captions", left, y);
    addToggle("captions", GrownupSettings::captions(), left + width - 56, y);
    y -= kRow;
    addRowLabel("Language", left, y);
    // Kept in a member because nextLanguage rewrites its text after each tap.
    language_ = LabelButton::create("grownup/wide.png", languageName(GrownupSettings::language()),
                                    kButtonScale);
    language_->setName("language");
    language_->setScale(0.75f);
    language_->setPosition(left + width - 90, y);
    language_->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType t) {
        if (Tap::completed(sender, t, "GrownupPage language")) nextLanguage();
    });
    addChild(language_);
}

// Right: the child, the three switches and starting over.
void GrownupPage::addSwitches(float left, float width, float top) {
    float y = top - kRow / 2;
    addChildRow(left, width, y);
    y -= kRow;
    struct Switch {
        const char* name;
        const char* label;
        bool on;
    };
    // The starting states are read once, while the page is built. The names must match the keys
    // that addToggle compares, or a tap would change the button's face and no setting.
    for (Switch s : {Switch{"skip_intro", "Skip intro", GrownupSettings::skipIntro()},
                     Switch{"more_apps", "More apps", GrownupSettings::moreApps()},
                     Switch{"fullscreen", "Full screen", GrownupSettings::fullscreen()}}) {
        addRowLabel(s.label, left, y);
        addToggle(s.name, s.on, left + width - 56, y);
        y -= kRow;
    }
    LabelButton* again = LabelButton::create("grownup/wide_red.png", "Start over", kButtonScale);
    again->setName("start_over");
    again->setScale(0.75f);
    again->setPosition(left + width / 2, y);
    again->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType t) {
        if (Tap::completed(sender, t, "GrownupPage start over")) askStartOver();
    });
    addChild(again);
}

void GrownupPage::addChildRow(float left, float width, float y) {
    addRowLabel("Child", left, y);
    child_ = engine::Sprite::create(Profiles::currentPicture());
    child_->setName("child");
    child_->setScale(0.75f);
    child_->setPosition(left + width - 130, y);
    addChild(child_);
    auto* next = engine::Button::create("grownup/next.png");
    next->setName("profile_next");
    next->setScale(0.8f);
    next->setPosition(left + width - 40, y);
    next->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType t) {
        if (!Tap::completed(sender, t, "GrownupPage next child")) return;
        Profiles::next();
        // The sprite is reloaded, not replaced, so child_ stays valid for the next tap.
        child_->initWithFile(Profiles::currentPicture());
    });
    addChild(next);
}

// Creates the button with the off picture and no text and leaves the real state to toggle, so
// picture and word are set together in one place.
LabelButton* GrownupPage::addToggle(const char* name, bool on, float x, float y) {
    LabelButton* button = LabelButton::create("grownup/toggle_off.png", "", kButtonScale);
    button->setName(name);
    button->setScale(0.8f);
    button->setPosition(x, y);
    toggle(button, on);
    // A std::string, so that the handler compares characters; == on the plain pointers would
    // compare addresses.
    std::string key = name;
    button->addTouchEventListener(
        [this, button, key](engine::Ref* sender, engine::Widget::TouchEventType t) {
            if (!Tap::completed(sender, t, "GrownupPage switch")) return;
            // The button's text is the state itself: "On" turns off, anything else turns on.
            // toggle has to keep writing exactly that word.
            bool now = button->text() != "On";
            if (key == "captions") GrownupSettings::setCaptions(now);
            if (key == "skip_intro") GrownupSettings::setSkipIntro(now);
            if (key == "fullscreen") GrownupSettings::setFullscreen(now);
            // This switch also changes the scene under the page, so it goes through showMoreApps,
            // which stores the setting too.
            if (key == "more_apps") showMoreApps(now);
            toggle(button, now);
        });
    addChild(button);
    return button;
}

void GrownupPage::toggle(LabelButton* button, bool on) {
    button->loadTextureNormal(on ? "grownup/toggle_on.png" : "grownup/toggle_off.png");
    button->setText(on ? "On" : "Off");
}

// Steps to the entry after the stored language and wraps at the end. With four choices, a stored
// code at index 3 gives 4, and 4 % 4 is 0, the first entry. A code that is not in the list starts
// at 0 as well. languageChoices puts one entry in before it asks the tree, so the modulo does not
// divide by zero.
void GrownupPage::nextLanguage() {
    std::vector<std::string> codes = languageChoices();
    auto at = std::find(codes.begin(), codes.end(), GrownupSettings::language());
    size_t i = at == codes.end() ? 0 : static_cast<size_t>(at - codes.begin()) + 1;
    std::string code = codes[i % codes.size()];
    GrownupSettings::setLanguage(code);
    language_->setText(languageName(code));
}

// The scene under the page shows the change at once: its more-apps button comes or goes.
void GrownupPage::showMoreApps(bool on) {
    GrownupSettings::setMoreApps(on);
    engine::Node* scene = getParent();
    if (!scene) return;
    std::vector<engine::Node*> shown;
    // Matches are gathered first, because removing a child changes the list this loop walks.
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<UIDtBtn*>(child)) shown.push_back(child);
    for (engine::Node* layer : shown) layer->removeFromParentAndCleanup(true);
    // The old layers are gone by now, so switching on does not stack a second one. The cast relies
    // on open, which adds the page to a Scene.
    if (on) UIDtBtn::PopDating(static_cast<engine::Scene*>(scene));
}

void GrownupPage::askStartOver() {
    // An open question stays as it is; a second one would overwrite the pointer to the first.
    if (confirm_) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    confirm_ = paper(visible, 235);
    confirm_->setPosition(origin.x, origin.y);
    addChild(confirm_, 10);
    engine::TextBMFont* question = words("Start the story again?", 0.9f);
    // Children of the panel are placed relative to it, and the panel already sits at the origin,
    // so the origin is not added again.
    question->setPosition(visible.width / 2, visible.height / 2 + 80);
    confirm_->addChild(question);
    struct Choice {
        const char* name;
        const char* text;
        const char* picture;
        bool yes;
        float dx;
    };
    for (Choice c : {Choice{"confirm", "Yes", "grownup/wide_red.png", true, 140},
                     Choice{"cancel", "No", "grownup/wide.png", false, -140}}) {
        LabelButton* button = LabelButton::create(c.picture, c.text, 1.0f);
        button->setName(c.name);
        // With a visible width of 800, Yes is centred at 540 and No at 260.
        button->setPosition(visible.width / 2 + c.dx, visible.height / 2 - 40);
        // Copied out of c, which exists only during this pass, for the handler to keep.
        bool yes = c.yes;
        button->addTouchEventListener(
            [this, yes](engine::Ref* sender, engine::Widget::TouchEventType t) {
                if (Tap::completed(sender, t, "GrownupPage start over")) closeConfirm(yes);
            });
        confirm_->addChild(button);
    }
}

// Both answers end here, and only a yes resets the story first. confirm_ is emptied as the panel
// is taken out, so that askStartOver can open a new question. The page is held meanwhile, since
// the call comes from a button inside that panel.
void GrownupPage::closeConfirm(bool startOver) {
    if (startOver) Profiles::startOver();
    engine::RefPtr<GrownupPage> keep(this);
    std::exchange(confirm_, nullptr)->removeFromParentAndCleanup(true);
}

void GrownupPage::close() {
    engine::RefPtr<GrownupPage> keep(this);  // removing itself must not end it mid-call
    removeFromParentAndCleanup(true);
    // Runs last, with the page already out of the scene; the reference held above keeps closed_
    // readable here.
    if (closed_) closed_();
}
