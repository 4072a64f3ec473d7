// GameData: registering a figure's exported files with the armature runtime.
#include "game/core/GameData.h"

#include <cstdio>

#include "engine/armature/ArmatureDataManager.h"
#include "game/core/ArmatureTable.h"

namespace {

// The sheet number goes into the picture and plist names but not the description: "fox" with sheet
// 0 gives fox0.png, fox0.plist and fox.ExportJson in picLMF/ani/fox. A path longer than 159
// characters is cut off.
void registerFiles(const std::string& name, int sheet) {
    char picture[160], plist[160], description[160];
    std::snprintf(picture, sizeof picture, "picLMF/ani/%s/%s%i.png", name.c_str(), name.c_str(),
                  sheet);
    std::snprintf(plist, sizeof plist, "picLMF/ani/%s/%s%i.plist", name.c_str(), name.c_str(),
                  sheet);
    std::snprintf(description, sizeof description, "picLMF/ani/%s/%s.ExportJson", name.c_str(),
                  name.c_str());
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(picture, plist, description);
}

}  // namespace

void GameData::initArmat(int index) {
    if (index < 0 || index >= ArmatureTable::kSlots) return;
    // The flags belong to the shared object, so after a purge each figure registers again on its
    // next use.
    bool& registered = sharedGameData()->armatureRegistered_[index];
    if (registered) return;
    // Indices 14 to 59 are marked too, but their sheet count of 0 means the loop registers
    // nothing.
    registered = true;
    std::string name = ArmatureTable::nameOf(index);
    for (int sheet = 0; sheet < ArmatureTable::sheetCountOf(index); ++sheet)
        registerFiles(name, sheet);
}

// Leaves the flags alone, so a later call by index still registers the same files again.
void GameData::initArmat(const char* name) { registerFiles(name, 0); }
