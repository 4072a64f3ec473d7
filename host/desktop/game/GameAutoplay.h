#pragma once

#include <string>
#include <vector>

#include "engine/automation/Autoplay.h"

// Plays the game as a child would, through the control commands only: it sits through the
// story pages, presses start on the home scene, opens the chapter board, tries the chapters
// and goes home again. Buttons are found by tag in the scene dump, so the script holds no
// screen positions.
class GameAutoplay : public engine::Autoplay {
public:
    GameAutoplay();
    std::string nextCommand(const nlohmann::json& lastAnswer) override;

private:
    std::vector<std::string> steps_;
    size_t next_ = 0;
    int pendingTag_ = -1;  // a "press" waiting for the dump it asked for
};
