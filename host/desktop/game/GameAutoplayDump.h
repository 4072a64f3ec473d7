#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

// What a player sees in one answer to "dump": the scene's name and its nodes, each with its
// box on the screen and whether it shows (its own flag and every ancestor's).
class GameAutoplayDump {
public:
    struct Node {
        const nlohmann::json* json;
        const Node* parent;  // null for the scene
        bool shown;
        engine::Rect world;

        std::string type() const { return json->value("type", ""); }
        std::string texture() const { return json->value("texture", ""); }
        int tag() const { return json->value("tag", -1); }
        engine::Vec2 position() const { return {json->value("x", 0.0f), json->value("y", 0.0f)}; }
        engine::Vec2 centre() const { return {world.midX(), world.midY()}; }
    };

    explicit GameAutoplayDump(const nlohmann::json& answer);

    const std::string& scene() const { return scene_; }
    bool empty() const { return nodes_.empty(); }
    // The visible area: the scene's own box.
    engine::Size screen() const;
    // Every node, parents before their children.
    const std::vector<Node>& nodes() const { return nodes_; }
    std::vector<const Node*> find(const std::function<bool(const Node&)>& which) const;
    // The centre of the shown button with this tag.
    std::optional<engine::Vec2> shownButton(int tag) const;

private:
    void add(const nlohmann::json& node, const Node* parent, bool parentShown);

    std::string scene_;
    nlohmann::json tree_;
    std::vector<Node> nodes_;
};
