// The player in the menus: the story pages turn by themselves, then start on the home
// scene and chapter 1 on the board.
#include "host/desktop/game/GameAutoplayStrategy.h"

namespace {

constexpr int kStartTag = 774;
constexpr int kFirstChapterTag = 1;

}  // namespace

void addMenuStrategies(GameAutoplayStrategies& table) {
    table["HomeLayer"] = [] { return pressWhenShown(kStartTag); };
    table["NoticeLayer"] = [] { return pressWhenShown(kFirstChapterTag); };
}
