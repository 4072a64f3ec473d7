/*
 * Swaps children's progress between GameData, which holds the current child's, and numbered keys
 * in the settings store, where the others' wait.
 */
#include "game/core/Profiles.h"

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/GameData.h"

namespace {

constexpr const char* kCurrentKey = "profile";

engine::Settings& store() { return engine::Settings::instance(); }

// Keys count from 1: index 1 with "data_lvl" gives "profile2_data_lvl".
std::string keyOf(int index, const char* what) {
    return "profile" + std::to_string(index + 1) + "_" + what;
}

}  // namespace

int Profiles::current() {
    int index = store().getIntegerForKey(kCurrentKey, 0);
    return index >= 0 && index < kCount ? index : 0;
}

void Profiles::switchTo(int index) {
    if (index < 0 || index >= kCount) return;
    int from = current();
    if (index == from) return;
    GameData* data = GameData::sharedGameData();
    // Must run before the setters below replace GameData's values with the other child's.
    store().setIntegerForKey(keyOf(from, "gz_task_idx"), data->getGzTaskIdx());
    store().setIntegerForKey(keyOf(from, "data_lvl"), data->getDataLvl());
    // Set ahead of setGzTaskIdx(), whose save writes it along with the progress.
    store().setIntegerForKey(kCurrentKey, index);
    data->setDataLvl(store().getIntegerForKey(keyOf(index, "data_lvl"), 0));
    // Saves the checkpoint and every other member with the keys above in one flush.
    data->setGzTaskIdx(store().getIntegerForKey(keyOf(index, "gz_task_idx"), 0));
    engine::log("Profiles: child %d plays", index + 1);
}

void Profiles::startOver() {
    GameData* data = GameData::sharedGameData();
    data->setDataLvl(0);
    // Comes last as in switchTo(): this setter does the saving, so it takes the new level along.
    data->setGzTaskIdx(0);
    engine::log("Profiles: child %d starts the story again", current() + 1);
}

std::string Profiles::picture(int index) {
    return "grownup/animal" + std::to_string(index) + ".png";
}
