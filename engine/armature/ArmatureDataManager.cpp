#include "engine/armature/ArmatureDataManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return &manager;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& picture, const std::string& plist,
                                              const std::string& description) {
    if (loadedSheets_.insert(plist + "|" + picture).second)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, picture);

    if (loadedDescriptions_.count(description)) return true;
    std::string text = FileUtils::instance().getStringFromFile(description);
    if (text.empty()) {
        log("armature %s: cannot be read", description.c_str());
        return false;
    }
    auto data = parseArmatureData(text, description);
    if (!data) return false;
    loadedDescriptions_.insert(description);
    byName_[data->name] = data;
    return true;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(
    const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void ArmatureDataManager::removeAll() {
    byName_.clear();
    loadedSheets_.clear();
    loadedDescriptions_.clear();
}

}  // namespace engine
