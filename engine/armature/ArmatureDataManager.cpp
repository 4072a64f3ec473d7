/*
 * Keeps parsed armature descriptions by figure name, apart from the record of which files and
 * sheets have been loaded. Registration loads a description at once, and getArmatureData stamps it
 * with the game time of the request. When a scene goes, releaseUnused may drop the data but keeps
 * the entry with its file name, from which the next request loads it again.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return &manager;
}

ArmatureDataManager::ArmatureDataManager() {
    Director::getInstance()->addSceneGoneHook(
        [this](double keepSince) { releaseUnused(keepSince); });
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& picture, const std::string& plist,
                                              const std::string& description) {
    // The pair of names is the key, so the same plist with another picture counts as a new sheet.
    if (loadedSheets_.insert(plist + "|" + picture).second)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, picture);
    if (loadedDescriptions_.count(description)) return true;
    return load(description);
}

bool ArmatureDataManager::load(const std::string& description) {
    std::string text = FileUtils::instance().getStringFromFile(description);
    if (text.empty()) {
        log("armature %s: cannot be read", description.c_str());
        return false;
    }
    auto data = parseArmatureData(text, description);
    if (!data) return false;
    loadedDescriptions_.insert(description);
    byName_[data->name] = Figure{description, data, Clock::instance().gameTime()};
    return true;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    // Copied: loading replaces the entry.
    if (!it->second.data && !load(std::string(it->second.description))) return nullptr;
    // Looked up afresh because load() files the data under the name inside the description, which
    // may no longer be this one.
    it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    it->second.lastAsked = Clock::instance().gameTime();
    return it->second.data;
}

size_t ArmatureDataManager::releaseUnused(double keepSince) {
    size_t released = 0;
    for (auto& [name, figure] : byName_) {
        // A use count of 1 is the manager's own pointer; anything above means a holder elsewhere.
        if (!figure.data || figure.data.use_count() > 1 || figure.lastAsked >= keepSince) continue;
        figure.data.reset();
        // Forgetting the file as well lets a repeated registration load it instead of returning
        // early.
        loadedDescriptions_.erase(figure.description);
        ++released;
    }
    return released;
}

void ArmatureDataManager::removeAll() {
    byName_.clear();
    loadedSheets_.clear();
    loadedDescriptions_.clear();
}

}  // namespace engine
