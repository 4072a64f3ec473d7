#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"
#include "game/core/Navigator.h"
#include "testsupport/GameSceneTest.h"

namespace gametest {

// The second half of the story under test: scenes started by their flow-table name, and the
// trace read as the scene's timeline (sounds, lines, hand-overs, ad codes).
class SecondHalfTest : public GameSceneTest {
protected:
    // Builds the scene by name and runs it; what its build traced is kept in `built`.
    void startNamed(const char* name) {
        built.clear();
        int sink = engine::addTraceSink([this](const nlohmann::json& e) { built.push_back(e); });
        engine::Scene* scene = Navigator::build(name);
        engine::removeTraceSink(sink);
        start(scene);
    }
    // The files the build played, by op ("fx_play", "bg_play", "fx_stop_all" with no file).
    std::vector<std::string> builtAudio() const {
        std::vector<std::string> out;
        for (const auto& e : built)
            if (e.value("ev", "") == "audio")
                out.push_back(e.value("op", "") + " " + e.value("file", ""));
        return out;
    }

    // Ad codes sent to the host, in order.
    std::vector<int> adCodes() const {
        std::vector<int> codes;
        for (const auto& call : host->callsOf("info"))
            if (!call.args.empty()) codes.push_back(std::get<int>(call.args[0]));
        return codes;
    }
    // Hand-overs asked for: "name/transition".
    std::vector<std::string> handOvers() const {
        std::vector<std::string> out;
        for (const auto& e : sceneEvents())
            out.push_back(e.value("name", "") + "/" + e.value("transition", ""));
        return out;
    }
    // Audio events of one op (and file, when given).
    std::vector<nlohmann::json> audio(const std::string& op, const std::string& file = "") const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events("audio"))
            if (e.value("op", "") == op && (file.empty() || e.value("file", "") == file))
                out.push_back(e);
        return out;
    }
    // The end of the frame an event happened in, in seconds since start(): a 2.0 s timer
    // reads 2.0.
    double at(const nlohmann::json& event) const { return since(event) + 1.0 / 60; }
    // When `file` started on the background channel (a spoken line), or -1.
    double lineAt(const std::string& file) const {
        auto plays = audio("bg_play", file);
        return plays.empty() ? -1 : at(plays.front());
    }
    // When `file` was played as an effect, or -1.
    double effectAt(const std::string& file) const {
        auto plays = audio("fx_play", file);
        return plays.empty() ? -1 : at(plays.front());
    }
    // When the first hand-over was asked for, or -1.
    double handOverAt() const {
        auto scenes = sceneEvents();
        return scenes.empty() ? -1 : at(scenes.front());
    }
    // The first figure of armature `name` below `from` (the running scene by default).
    engine::Node* figure(const std::string& name, engine::Node* from = nullptr) const {
        if (!from) from = engine::Director::getInstance()->getRunningScene();
        if (!from) return nullptr;
        for (engine::Node* child : from->getChildren()) {
            std::string type = child->typeName();
            if ((type == "ArmatureModel" || type == "Armature") && child->textureName() == name)
                return child;
            if (engine::Node* found = figure(name, child)) return found;
        }
        return nullptr;
    }
    std::vector<nlohmann::json> built;

    int storedCheckpoint() const { return storedSettings().value("gz_task_idx", -1); }

    // Runs until `seconds` after start().
    void advanceTo(double seconds) {
        while (now() + 1e-9 < seconds - 1.0 / 120) frames(1);
    }
};

}  // namespace gametest
