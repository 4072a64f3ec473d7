/*
 * Turns the frame's layout data into positions and supplies the stock home and music buttons for
 * each corner layout.
 */
#include "game/kit/FrameDeviations.h"

// For a visible area of 960 x 640 with origin (10, 20), topRight(30, 30) gives x = 960 - 30 + 10 =
// 940 and y = 640 - 30 = 610, as the origin's y is left out by default.
engine::Vec2 FramePlace::resolve(engine::Vec2 origin, engine::Size visible) const {
    float x = xFrom == Edge::Near ? dx : visible.width - dx;
    float y = yFrom == Edge::Near ? dy : visible.height - dy;
    return {x + (originX ? origin.x : 0), y + (originY ? origin.y : 0)};
}

FrameButton FrameDeviations::cornerHome(Corners corners) {
    if (corners == Corners::Story) {
        return {"comm/menu_down1.ruvex", "", 0.5f, FramePlace::topLeft(30, 30), kHomeTag};
    }
    return {"comm/menu_down1.ruvex", "comm/menu_down2.ruvex", 0.7f, FramePlace::topLeft(40, 40),
            kHomeTag};
}

FrameButton FrameDeviations::cornerMusic(Corners corners) {
    if (corners == Corners::Story) {
        return {"comm/musicOn.ruvex", "", 0.7f, FramePlace::topRight(30, 30), kMusicTag};
    }
    return {"comm/musicOn.ruvex", "", 0.6f, FramePlace::topRight(40, 40), kMusicTag};
}
