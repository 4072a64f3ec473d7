/*
 * Raises a saved chapter count below 1 to 1 and holds a one-shot celebration flag in memory,
 * cleared on reading.
 */
#include "game/kit/StoryEnd.h"

#include "game/core/GameData.h"

bool StoryEnd::celebrationDue_ = false;

void StoryEnd::finishChapterOne() {
    GameData* data = GameData::sharedGameData();
    if (data->getDataLvl() < 1) {
        data->setDataLvl(1);
        data->Doflush();
    }
    celebrationDue_ = true;
}

bool StoryEnd::takeCelebration() {
    bool due = celebrationDue_;
    celebrationDue_ = false;
    return due;
}
