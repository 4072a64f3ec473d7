#pragma once

#include <memory>
#include <string>

#include "engine/automation/Autoplay.h"
#include "host/desktop/game/GameAutoplayStrategy.h"

// Plays the game as a child would, through the control commands only: it looks at the
// screen (a dump) before every move and lets the running scene's strategy choose the move.
// It sits through the story pages, starts the story from chapter 1 of the board and plays it
// until the story is back on the board; it gives up on a scene that does not move on.
class GameAutoplay : public engine::Autoplay {
public:
    GameAutoplay();
    std::string nextCommand(const nlohmann::json& lastAnswer) override;

    // Game seconds the player gives one scene before it gives up.
    static constexpr double kPatience = 300;

private:
    void enter(const std::string& scene);

    GameAutoplayStrategies strategies_;
    std::unique_ptr<GameAutoplayStrategy> strategy_;
    std::string scene_;
    bool started_ = false;  // the first frame has run
    bool looking_ = false;  // the last command was a dump
    bool inStory_ = false;
    double now_ = 0;  // game time of the last answer that told it
    double enteredAt_ = 0;
};
