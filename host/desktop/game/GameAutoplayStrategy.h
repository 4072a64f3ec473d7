#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/math/Vec2.h"
#include "host/desktop/game/GameAutoplayDump.h"

// How the player gets on in one scene: from what the screen shows, its next command ("tap
// X Y", "advance S"...), or "" to wait a moment. A fresh one comes with every visit.
class GameAutoplayStrategy {
public:
    virtual ~GameAutoplayStrategy() = default;
    virtual std::string next(const GameAutoplayDump& dump) = 0;
};

using GameAutoplayStrategies =
    std::map<std::string, std::function<std::unique_ptr<GameAutoplayStrategy>()>>;

// Each part of the game brings its scenes; a scene without one is watched until it moves on.
void addMenuStrategies(GameAutoplayStrategies& table);
void addStoryStrategies(GameAutoplayStrategies& table);
void addPuzzleStrategies(GameAutoplayStrategies& table);

// Taps the button with `tag` once it shows, as often as it stays.
std::unique_ptr<GameAutoplayStrategy> pressWhenShown(int tag);
std::string tapCommand(engine::Vec2 at);
