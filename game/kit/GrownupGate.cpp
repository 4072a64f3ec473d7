/*
 * Asks a sum over the whole screen and runs a callback only after the right answer. open finds a
 * scene, builds the gate and puts it on top, while init takes one question from makeQuestion and
 * lays out the dimmed screen, the card and the answer buttons. A completed tap on an answer or
 * beside the card takes the gate off the scene. The callback waits in passed_ until answer moves
 * it out.
 */
#include "game/kit/GrownupGate.h"

#include <algorithm>
#include <random>

#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBMFont.h"
#include "game/kit/LabelButton.h"
#include "game/kit/Tap.h"

namespace {

constexpr float kCardWidth = 620;
constexpr float kCardHeight = 360;
constexpr float kAnswerGap = 26;
constexpr engine::Color3B kCard{255, 247, 230};
constexpr engine::Color3B kInk{91, 58, 36};
constexpr uint8_t kDimOpacity = 150;

// Each gate asks another sum, also when two open within the same second.
uint32_t nextSeed() {
    static uint32_t opened = 0;
    // The counter sets apart gates opened in the same second: the next one gets a seed one higher.
    // Overflow just wraps, as the arithmetic is unsigned.
    return static_cast<uint32_t>(engine::Clock::instance().nowSeconds()) * 7919u + ++opened;
}

engine::Panel* colouredPanel(engine::Size size, engine::Color3B colour, uint8_t opacity) {
    engine::Panel* panel = engine::Panel::create();
    panel->setContentSize(size);
    panel->setBackGroundColor(colour);
    panel->setBackGroundColorOpacity(opacity);
    return panel;
}

}  // namespace

std::string GrownupGate::Question::text() const {
    return std::to_string(a) + " + " + std::to_string(b) + " = ?";
}

// One generator feeds the sum, the split and both shuffles in this order, so a seed gives the same
// question again with the same standard library. Adding or moving a draw changes what a seed
// gives.
GrownupGate::Question GrownupGate::makeQuestion(uint32_t seed) {
    std::mt19937 random(seed);
    Question q;
    int sum = std::uniform_int_distribution<int>(kLowest, kHighest)(random);
    // Two numbers of at least 2 and at most 10: no "10 + 0" to read off.
    q.a = std::uniform_int_distribution<int>(std::max(2, sum - 10), std::min(10, sum - 2))(random);
    // For a sum of 15 the bounds above are 5 and 10, so b also falls between 5 and 10; for 20 both
    // numbers can only be 10.
    q.b = sum - q.a;
    // The wrong answers lie near the sum, so it has to be worked out.
    std::vector<int> near;
    // At least four values qualify whatever the sum, so the three reads below stay in range: 10
    // leaves 11 to 14, and 20 leaves 16 to 19.
    for (int v = kLowest; v <= kHighest; ++v)
        if (v != sum && std::abs(v - sum) <= 4) near.push_back(v);
    std::shuffle(near.begin(), near.end(), random);
    q.answers = {sum, near[0], near[1], near[2]};
    // Without this second shuffle the right answer would always be on the first button.
    std::shuffle(q.answers.begin(), q.answers.end(), random);
    return q;
}

GrownupGate* GrownupGate::open(std::function<void()> passed, engine::Scene* scene) {
    if (!scene) scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("GrownupGate: no scene to ask on");
        return nullptr;
    }
    auto* gate = engine::createAutoreleased<GrownupGate>(std::move(passed));
    if (gate) scene->addChild(gate, kZ);
    return gate;
}

bool GrownupGate::init(std::function<void()> passed) {
    if (!engine::Layer::init()) return false;
    passed_ = std::move(passed);
    question_ = makeQuestion(nextSeed());
    setName("grownup_gate");
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();

    // The dimmed screen takes every touch: nothing under the gate can be pressed meanwhile.
    engine::Panel* dim = colouredPanel(visible, {0, 0, 0}, kDimOpacity);
    dim->setPosition(origin.x, origin.y);
    dim->setTouchEnabled(true);
    dim->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        if (Tap::completed(sender, type, "GrownupGate beside")) close();
    });
    addChild(dim);

    engine::Panel* card = colouredPanel({kCardWidth, kCardHeight}, kCard, 255);
    card->setPosition(origin.x + (visible.width - kCardWidth) / 2,
                      origin.y + (visible.height - kCardHeight) / 2);
    card->setTouchEnabled(true);  // a tap on the card between the answers closes nothing
    addChild(card);

    auto* title = engine::TextBMFont::create("For grown-ups", LabelButton::kFont);
    title->setScale(0.8f);
    title->setColor(kInk);
    title->setPosition(kCardWidth / 2, kCardHeight - 42);
    card->addChild(title);

    auto* sum = engine::TextBMFont::create(question_.text(), LabelButton::kFont);
    sum->setName("gate_question");
    sum->setScale(1.6f);
    sum->setColor(kInk);
    sum->setPosition(kCardWidth / 2, kCardHeight - 120);
    card->addChild(sum);

    for (int i = 0; i < kAnswers; ++i) {
        int value = question_.answers[static_cast<size_t>(i)];
        LabelButton* button =
            LabelButton::create("grownup/answer.png", std::to_string(value), 1.3f);
        if (!button) continue;
        button->setName("gate_answer");
        button->setTag(value);
        float step = button->getContentSize().width + kAnswerGap;
        // The offsets -1.5, -0.5, 0.5 and 1.5 centre the row on the card: with buttons 120 wide
        // the step is 146 and the x positions are 91, 237, 383 and 529.
        button->setPosition(kCardWidth / 2 + (static_cast<float>(i) - 1.5f) * step, 100);
        button->addTouchEventListener(
            [this, value](engine::Ref* sender, engine::Widget::TouchEventType type) {
                if (Tap::completed(sender, type, "GrownupGate answer")) answer(value);
            });
        card->addChild(button);
    }
    return true;
}

void GrownupGate::answer(int value) {
    bool right = value == question_.sum();
    engine::log("GrownupGate: %s answer", right ? "right" : "wrong");
    // Moved into a local because close may drop the last reference to the gate, and passed_ with
    // it; after that call only locals are used. A wrong answer leaves the local empty, so nothing
    // runs.
    std::function<void()> passed = right ? std::move(passed_) : nullptr;
    close();
    if (passed) passed();
}

void GrownupGate::close() {
    engine::RefPtr<GrownupGate> keep(this);  // removing itself must not end it mid-call
    removeFromParentAndCleanup(true);
}
