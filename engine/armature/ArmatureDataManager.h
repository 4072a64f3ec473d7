#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/armature/ArmatureData.h"

namespace engine {

// Holds the armature descriptions of every registered figure for the rest of the run.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Registers a figure: its picture sheet, the sheet's frame description and the armature
    // description. Registering the same files again does nothing. Returns false (logged) when
    // the description cannot be read.
    bool addArmatureFileInfo(const std::string& picture, const std::string& plist,
                             const std::string& description);

    // The description registered under the figure's name, or null.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

    void removeAll();

private:
    std::map<std::string, std::shared_ptr<const ArmatureData>> byName_;
    std::set<std::string> loadedSheets_;
    std::set<std::string> loadedDescriptions_;
};

}  // namespace engine
