#include "game/kit/Captions.h"

#include <algorithm>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/BMFont.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GrownupSettings.h"
#include "game/core/SoundManager.h"
#include "game/core/SpokenScript.h"
#include "game/kit/LabelButton.h"

namespace {

constexpr float kPadding = 12;
constexpr float kMargin = 8;
constexpr float kStep = 8;
constexpr float kSideInset = 90;
// Room kept around targets, and how near one may come before the caption moves: a figure
// moves a little within each frame after the caption has looked.
constexpr float kClearance = 8;
constexpr float kNearest = 4;  // the caption leaves the corner buttons' columns alone
constexpr uint8_t kPanelOpacity = 190;
constexpr engine::Color3B kPanel{40, 30, 24};
constexpr engine::Color3B kWords{255, 250, 235};
constexpr const char* kTimer = "captions";

// The one caption on screen and what it shows.
struct Shown {
    engine::RefPtr<engine::Node> node;
    engine::Panel* panel = nullptr;  // under node; null for a line without words
    engine::Scene* scene = nullptr;
    std::string file;
};
Shown shown;
std::string line;  // the spoken line sounding, as the sound manager tells it

int installed = 0;  // a marker address for the scheduler
std::vector<engine::RefPtr<engine::Node>> dropPlaces;

engine::Rect grown(engine::Rect r, float by) {
    return {r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

float widthOf(const engine::BMFont* font, const std::string& text) {
    return font ? font->layoutText(text).size.width * Captions::kTextScale : 0;
}

}  // namespace

std::vector<engine::Node*> Captions::targets() {
    std::vector<engine::Node*> nodes =
        engine::Director::getInstance()->getEventDispatcher()->touchNodes();
    // A place whose scene has gone is held by this list alone.
    std::erase_if(dropPlaces, [](const auto& n) { return n->referenceCount() == 1; });
    for (const auto& place : dropPlaces)
        if (place->isRunning()) nodes.push_back(place.get());
    return nodes;
}

namespace {

// Whole-screen touch catchers (a layer that takes a tap anywhere) cover everything; only
// the things a finger aims at are kept clear.
std::vector<engine::Rect> aimedAt(engine::Size visible, engine::Vec2 origin) {
    std::vector<engine::Rect> out;
    for (engine::Node* node : Captions::targets()) {
        bool seen = true;
        for (const engine::Node* n = node; n; n = n->getParent()) seen = seen && n->isVisible();
        if (!seen) continue;
        engine::Size size = node->getContentSize();
        engine::Rect box =
            node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
        if (box.size.width * box.size.height >= visible.width * visible.height / 2) continue;
        box.origin = box.origin - origin;
        out.push_back(grown(box, kClearance));
    }
    return out;
}

}  // namespace

void Captions::keepClearOf(engine::Node* node) {
    if (node) dropPlaces.emplace_back(node);
}

void Captions::install() {
    line = SoundManager::sharedSoundManager()->currentLine();  // a line already sounding
    SoundManager::sharedSoundManager()->setLineListener([](const std::string& file, bool started) {
        if (started)
            line = file;
        else if (line == file)
            line.clear();
    });
    engine::Director::getInstance()->getScheduler()->schedule([](float) { update(); }, &installed,
                                                              0, engine::Scheduler::kRepeatForever,
                                                              0, false, kTimer);
}

void Captions::update() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->isInTransition() ? nullptr : director->getRunningScene();
    bool wanted = scene && !line.empty() && GrownupSettings::captions();
    if (shown.node && (!wanted || shown.scene != scene || shown.file != line)) hide();
    if (wanted && !shown.node) show(scene, line);
    if (shown.panel) keepClear();
}

// Figures move (the pond's fish swim): a caption placed clear may be reached later, and then
// moves out of the way, or steps aside until there is room again.
void Captions::keepClear() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    std::vector<engine::Rect> targets = aimedAt(visible, origin);
    engine::Size size = shown.panel->getContentSize();
    engine::Vec2 now = shown.panel->getPosition() - origin;
    // The targets carry kClearance around them: closer than kNearest is too close.
    engine::Rect here = grown({now.x, now.y, size.width, size.height}, kNearest - kClearance);
    bool covers = std::any_of(targets.begin(), targets.end(),
                              [&](const engine::Rect& t) { return here.intersectsRect(t); });
    if (!covers && shown.panel->isVisible()) return;
    engine::Vec2 at;
    bool room = place(size, visible, targets, at);
    shown.panel->setVisible(room);
    if (room) shown.panel->setPosition(origin.x + at.x, origin.y + at.y);
}

void Captions::show(engine::Scene* scene, const std::string& file) {
    std::string text = SpokenScript::shared().text(file, SpokenScript::shared().playedLanguage());
    // Marked as shown even without words, so a line with no text is looked up once.
    shown.scene = scene;
    shown.file = file;
    shown.node = engine::Node::create();
    if (text.empty()) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();

    // Wide and low first; narrower and taller where a wide one finds no room (between the
    // pieces at the bottom of a wide puzzle screen).
    std::vector<engine::Rect> targets = aimedAt(visible, origin);
    engine::TextBMFont* words = nullptr;
    engine::Size size;
    engine::Vec2 at;
    bool room = false;
    float widest = visible.width - 2 * kSideInset - 2 * kPadding;
    for (float share : {1.0f, 0.7f, 0.5f}) {
        words = engine::TextBMFont::create(wrap(text, widest * share), LabelButton::kFont);
        engine::Size box = words->getContentSize();
        size = {box.width * kTextScale + 2 * kPadding, box.height * kTextScale + 2 * kPadding};
        room = place(size, visible, targets, at);
        if (room) break;
    }
    words->setName("caption_text");
    words->setScale(kTextScale);
    words->setColor(kWords);
    if (!room) engine::log("Captions: no free place for %s yet", file.c_str());
    auto* panel = engine::Panel::create();
    panel->setVisible(room);
    panel->setName(kName);
    panel->setContentSize(size);
    panel->setBackGroundColor(kPanel);
    panel->setBackGroundColorOpacity(kPanelOpacity);
    panel->setPosition(origin.x + at.x, origin.y + at.y);
    words->setPosition(size.width / 2, size.height / 2);
    panel->addChild(words);
    shown.node->addChild(panel);
    shown.panel = panel;
    scene->addChild(shown.node.get(), kZ);
}

void Captions::hide() {
    if (shown.node) shown.node->removeFromParentAndCleanup(true);
    shown = {};
}

bool Captions::place(engine::Size size, engine::Size visible,
                     const std::vector<engine::Rect>& keepClear, engine::Vec2& bottomLeft) {
    auto clear = [&](engine::Vec2 at) {
        engine::Rect r(at.x, at.y, size.width, size.height);
        for (const engine::Rect& k : keepClear)
            if (r.intersectsRect(k)) return false;
        return true;
    };
    float centre = (visible.width - size.width) / 2;
    std::vector<float> xs{centre};
    if (size.width + 2 * kMargin < visible.width) {
        xs.push_back(kMargin);
        xs.push_back(visible.width - size.width - kMargin);
    }
    for (float y = kMargin; y + size.height + kMargin <= visible.height; y += kStep) {
        for (float x : xs) {
            if (clear({x, y})) {
                bottomLeft = {x, y};
                return true;
            }
        }
    }
    return false;
}

std::string Captions::wrap(const std::string& text, float width) {
    const engine::BMFont* font = engine::BMFont::load(LabelButton::kFont);
    std::istringstream in(text);
    std::string word, out, row;
    while (in >> word) {
        std::string longer = row.empty() ? word : row + " " + word;
        if (!row.empty() && widthOf(font, longer) > width) {
            out += (out.empty() ? "" : "\n") + row;
            row = word;
        } else {
            row = longer;
        }
    }
    if (!row.empty()) out += (out.empty() ? "" : "\n") + row;
    return out;
}
