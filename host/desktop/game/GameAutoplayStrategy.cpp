/*
 * Presses one button, known by its tag: each call of next looks it up in the new dump and taps its
 * centre, or gives "" to wait while it is not shown.
 */
#include "host/desktop/game/GameAutoplayStrategy.h"

#include <cstdio>

namespace {

class PressWhenShown : public GameAutoplayStrategy {
public:
    explicit PressWhenShown(int tag) : tag_(tag) {}
    std::string next(const GameAutoplayDump& dump) override {
        auto at = dump.shownButton(tag_);
        return at ? tapCommand(*at) : "";
    }

private:
    int tag_;
};

}  // namespace

std::string tapCommand(engine::Vec2 at) {
    char command[64];
    // One decimal is kept: 480 and 110.26 give "tap 480.0 110.3".
    std::snprintf(command, sizeof command, "tap %.1f %.1f", at.x, at.y);
    return command;
}

std::unique_ptr<GameAutoplayStrategy> pressWhenShown(int tag) {
    return std::make_unique<PressWhenShown>(tag);
}
