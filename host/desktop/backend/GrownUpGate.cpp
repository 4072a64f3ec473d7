/*
 * Makes an addition question with three possible answers and puts it in an SDL message box. Each
 * answer's number is also its button id, so ask() can compare the pressed id with the sum
 * directly.
 */
#include "host/desktop/backend/GrownUpGate.h"

#include <algorithm>
#include <random>

#include <SDL_messagebox.h>

#include "engine/base/Log.h"

namespace {

// Cannot clash with an answer: the smallest sum is 6 + 6 = 12, so no choice is below 9.
constexpr int kCancel = -1;

}  // namespace

std::string GrownUpGate::Question::text() const {
    return "This leaves the game. For grown-ups: what is " + std::to_string(a) + " + " +
           std::to_string(b) + "?";
}

GrownUpGate::Question GrownUpGate::makeQuestion(uint32_t seed) {
    std::mt19937 random(seed);
    Question q;
    q.a = std::uniform_int_distribution<int>(6, 9)(random);
    q.b = std::uniform_int_distribution<int>(6, 9)(random);
    int sum = q.a + q.b;
    // Near misses, so the sum has to be worked out.
    std::array<int, 6> near = {sum - 3, sum - 2, sum - 1, sum + 1, sum + 2, sum + 3};
    std::shuffle(near.begin(), near.end(), random);
    // The six near misses all differ, so any two of them are distinct: for 15 they are 12, 13, 14,
    // 16, 17 and 18.
    q.choices = {sum, near[0], near[1]};
    std::shuffle(q.choices.begin(), q.choices.end(), random);
    return q;
}

bool GrownUpGate::ask(SDL_Window* window) {
    Question q = makeQuestion(std::random_device{}());
    // The buttons point into these strings, so they must live until the box has closed.
    std::string labels[3];
    SDL_MessageBoxButtonData buttons[4];
    for (int i = 0; i < 3; ++i) {
        labels[i] = std::to_string(q.choices[i]);
        buttons[i] = {0, q.choices[i], labels[i].c_str()};
    }
    buttons[3] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"};
    std::string text = q.text();
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION, window, "Ask a grown-up", text.c_str(), 4, buttons, nullptr};
    int pressed = kCancel;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::log("desktop host: cannot ask a grown-up: %s", SDL_GetError());
        return false;
    }
    return pressed == q.a + q.b;
}
