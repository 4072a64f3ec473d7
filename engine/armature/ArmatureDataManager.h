#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

// The armature descriptions of the registered figures. Once a scene is gone, the
// descriptions no figure on stage holds are let go; a released figure is read again from
// its registered file when it is asked for, so a registration holds for the whole run.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Registers a figure: its picture sheet, the sheet's frame description and the armature
    // description. Registering the same files again does nothing. Returns false (logged) when
    // the description cannot be read.
    bool addArmatureFileInfo(const std::string& picture, const std::string& plist,
                             const std::string& description);

    // The description registered under the figure's name, or null.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name);

    // Drops the descriptions held by no figure that were last asked for before `keepSince`
    // (game time); their sheets go with the sprite frame cache's own release.
    size_t releaseUnused(double keepSince);
    void removeAll();

private:
    struct Figure {
        std::string description;                   // the file, for reading it again
        std::shared_ptr<const ArmatureData> data;  // null while released
        double lastAsked = 0;                      // game time
    };

    ArmatureDataManager();
    bool load(const std::string& description);

    std::map<std::string, Figure> byName_;
    std::set<std::string> loadedSheets_;
    std::set<std::string> loadedDescriptions_;
};

}  // namespace engine
