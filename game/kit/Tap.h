#pragma once

#include <optional>

#include "engine/ui/Widget.h"

namespace engine {
class Ref;
}

// The start of every button handler of the game: only a completed tap acts, and it is
// logged as "<class>>>>>>>>>>>>>>>>>>> click" unless `logAs` is null.
class Tap {
public:
    // The pressed widget's tag for a completed tap; nothing for any other touch event.
    static std::optional<int> completed(engine::Ref* sender, engine::Widget::TouchEventType type,
                                        const char* logAs);
};
