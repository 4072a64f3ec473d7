#pragma once

#include "engine/ui/Widget.h"

class SceneFrame;

// The corner buttons of the drag puzzles answer through their own handler, with its own log
// line: home goes home, music toggles, any other tag does nothing.
class PuzzleMenu {
public:
    static void menuCloseCallback(SceneFrame& frame, engine::Ref* sender,
                                  engine::Widget::TouchEventType type);
};
