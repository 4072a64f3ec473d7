#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Panel;
class Scene;
class Sprite;
class TextBMFont;
}  // namespace engine
class LabelButton;

// The grown-ups' settings, over the home scene once the gate is passed: the three volumes,
// captions, the language, skipping the introduction, the more-apps button, starting full
// screen, starting over and the child who plays. Every change is saved and counts at once.
class GrownupPage : public engine::Layer {
public:
    static constexpr int kZ = 29000;  // under the gate, over everything else

    // `closed` runs when the grown-up leaves the page.
    static GrownupPage* open(engine::Scene* scene, std::function<void()> closed = nullptr);
    bool init(std::function<void()> closed);
    const char* typeName() const override { return "GrownupPage"; }

    // The language's own name, for a grown-up who reads only that one ("" = the system's).
    static std::string languageName(const std::string& code);

private:
    void addVolumes(float left, float width, float top);
    void addSwitches(float left, float width, float top);
    void addChildRow(float left, float width, float y);
    void addRowLabel(const std::string& text, float x, float y);
    LabelButton* addToggle(const char* name, bool on, float x, float y);
    void toggle(LabelButton* button, bool on);
    void nextLanguage();
    void askStartOver();
    void closeConfirm(bool startOver);
    void showMoreApps(bool on);
    void close();

    LabelButton* language_ = nullptr;  // children
    engine::Sprite* child_ = nullptr;
    engine::Panel* confirm_ = nullptr;
    std::function<void()> closed_;
};
