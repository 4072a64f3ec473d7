#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Named scene factories, so a host can start in any scene (--scene NAME). A game registers
// each scene under the class name of its layer.
class SceneRegistry {
public:
    using Factory = std::function<Scene*()>;

    static SceneRegistry& instance();

    // `title` says in plain words what the scene is, for the host's list of scenes.
    void add(const std::string& name, Factory factory, std::string title = "");
    bool has(const std::string& name) const { return factories_.count(name) != 0; }
    // The new (autoreleased) scene, or nullptr and a log line for an unknown name.
    Scene* create(const std::string& name) const;
    std::vector<std::string> names() const;
    // The scene's title; empty for an unknown name or a scene registered without one.
    std::string title(const std::string& name) const;
    void clear() {
        factories_.clear();
        titles_.clear();
        startScene_.clear();
    }

    // The scene the host was asked to start in, or empty for the game's own first scene. A
    // game's launch builds this one in place of its own, so no other scene is built first.
    void setStartScene(std::string name) { startScene_ = std::move(name); }
    const std::string& startScene() const { return startScene_; }

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::string> titles_;
    std::string startScene_;
};

}  // namespace engine
