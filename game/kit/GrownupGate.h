#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// Asked before a grown-up's page or anything that leaves the game (a store page, the
// privacy and agreement texts): a sum a young child cannot yet do, over the whole screen,
// with four large answers. The right one closes it and lets the grown-up through; a wrong
// one, or a tap beside the card, just closes it. Drawn by the game, so it asks the same in
// a window, in the browser and headless.
class GrownupGate : public engine::Layer {
public:
    static constexpr int kZ = 30000;  // above every scene's overlays
    static constexpr int kAnswers = 4;
    static constexpr int kLowest = 10;
    static constexpr int kHighest = 20;

    struct Question {
        int a = 0;
        int b = 0;
        std::array<int, kAnswers> answers{};  // distinct, 10 to 20, one of them a + b
        int sum() const { return a + b; }
        std::string text() const;
    };
    static Question makeQuestion(uint32_t seed);

    // Over `scene` (the running one by default); `passed` runs after the right answer, once
    // the gate has gone. Null when there is no scene to draw on.
    static GrownupGate* open(std::function<void()> passed, engine::Scene* scene = nullptr);

    bool init(std::function<void()> passed);
    const Question& question() const { return question_; }
    const char* typeName() const override { return "GrownupGate"; }

private:
    void answer(int value);
    void close();

    Question question_;
    std::function<void()> passed_;
};
