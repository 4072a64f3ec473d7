/*
 * Maps a completed tap to a call on the frame by the sender's tag; a touch that is not a completed
 * tap returns before the log line.
 */
#include "game/kit/PuzzleMenu.h"

#include "engine/base/Log.h"
#include "game/kit/SceneFrame.h"
#include "game/kit/Tap.h"

void PuzzleMenu::menuCloseCallback(SceneFrame& frame, engine::Ref* sender,
                                   engine::Widget::TouchEventType type) {
    std::optional<int> tag = Tap::completed(sender, type, nullptr);
    if (!tag) return;
    engine::log(" >>sTuoGameLayer::menuBackCallback ");
    if (*tag == FrameDeviations::kHomeTag) {
        frame.goHome();
    } else if (*tag == FrameDeviations::kMusicTag) {
        frame.toggleMusic();
    }
}
