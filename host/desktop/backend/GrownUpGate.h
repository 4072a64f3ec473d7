#pragma once

#include <array>
#include <cstdint>
#include <string>

struct SDL_Window;

// Asked before anything leaves the game for another app or a web page: a sum a young child
// cannot yet do, answered by pressing one of three numbers.
class GrownUpGate {
public:
    struct Question {
        int a = 0;
        int b = 0;
        std::array<int, 3> choices{};  // distinct, one of them a + b
        std::string text() const;
    };

    static Question makeQuestion(uint32_t seed);
    // A message box over `window`; true only for the right answer.
    static bool ask(SDL_Window* window);
};
