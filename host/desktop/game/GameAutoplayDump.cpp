/*
 * Flattens the tree of a dump into a list of nodes, parents first, that the searches walk from
 * front to back. The nodes hold addresses inside tree_ and nodes_, so they may be used only while
 * this dump lives and stays where it is. An answer without a tree gives no nodes and a screen of
 * zero size.
 */
#include "host/desktop/game/GameAutoplayDump.h"

GameAutoplayDump::GameAutoplayDump(const nlohmann::json& answer)
    : scene_(answer.value("scene", "")), tree_(answer.value("tree", nlohmann::json())) {
    if (!tree_.is_object()) return;
    // Nodes point at their parents: room for the whole tree first, so none moves.
    size_t count = 0;
    std::function<void(const nlohmann::json&)> countNodes = [&](const nlohmann::json& n) {
        ++count;
        for (const auto& child : n.value("children", nlohmann::json::array())) countNodes(child);
    };
    countNodes(tree_);
    nodes_.reserve(count);
    add(tree_, nullptr, true);
}

void GameAutoplayDump::add(const nlohmann::json& node, const Node* parent, bool parentShown) {
    const auto& box = node.value("world", nlohmann::json::array({0, 0, 0, 0}));
    // A node that does not tell its visibility counts as hidden, and a hidden parent hides
    // everything below it.
    bool shown = parentShown && node.value("visible", false);
    nodes_.push_back({&node, parent, shown,
                      engine::Rect(box[0].get<float>(), box[1].get<float>(), box[2].get<float>(),
                                   box[3].get<float>())});
    const Node* self = &nodes_.back();
    if (!node.contains("children")) return;
    // Children are taken in place from the stored tree; value() would give copies, and the node
    // addresses kept here would dangle.
    for (const auto& child : node["children"]) add(child, self, shown);
}

engine::Size GameAutoplayDump::screen() const {
    return nodes_.empty() ? engine::Size{} : nodes_.front().world.size;
}

std::vector<const GameAutoplayDump::Node*> GameAutoplayDump::find(
    const std::function<bool(const Node&)>& which) const {
    std::vector<const Node*> found;
    for (const Node& node : nodes_)
        if (which(node)) found.push_back(&node);
    return found;
}

std::optional<engine::Vec2> GameAutoplayDump::shownButton(int tag) const {
    // If several buttons match, the first in tree order wins.
    for (const Node& node : nodes_)
        if (node.shown && node.tag() == tag && node.type() == "Button") return node.centre();
    return std::nullopt;
}
