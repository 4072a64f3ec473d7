/*
 * Holds one process-wide table of scene factories and a matching table of titles, both keyed by
 * scene name. Registration fills the two together, and creation looks the name up and calls its
 * factory anew on each request. An unknown name is an ordinary result that gives null or an empty
 * title.
 */
#include "engine/automation/SceneRegistry.h"

#include "engine/base/Log.h"

namespace engine {

SceneRegistry& SceneRegistry::instance() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::add(const std::string& name, Factory factory, std::string title) {
    if (!factory) {
        log("SceneRegistry: %s registered without a factory; ignored", name.c_str());
        return;
    }
    // A second registration under the same name replaces both factory and title, so the two maps
    // keep the same keys.
    factories_[name] = std::move(factory);
    titles_[name] = std::move(title);
}

std::string SceneRegistry::title(const std::string& name) const {
    auto found = titles_.find(name);
    return found == titles_.end() ? std::string() : found->second;
}

Scene* SceneRegistry::create(const std::string& name) const {
    auto found = factories_.find(name);
    if (found == factories_.end()) {
        log("SceneRegistry: no scene named %s", name.c_str());
        return nullptr;
    }
    Scene* scene = found->second();
    if (!scene) log("SceneRegistry: the factory of %s built nothing", name.c_str());
    return scene;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> all;
    for (const auto& [name, factory] : factories_) all.push_back(name);
    return all;
}

}  // namespace engine
