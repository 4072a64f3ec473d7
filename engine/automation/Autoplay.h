#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Plays the game by itself through the control commands a tool would send ("tap 480 270",
// "advance 2", "dump"...). The host runs each command and hands its answer back, so a
// player can look at the screen (a dump) before deciding where to tap.
class Autoplay {
public:
    virtual ~Autoplay() = default;

    // The next command given the answer to the previous one (null at first); "" when done.
    virtual std::string nextCommand(const nlohmann::json& lastAnswer) = 0;
};

}  // namespace engine
