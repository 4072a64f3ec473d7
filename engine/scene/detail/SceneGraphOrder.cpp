/*
 * Numbers a node tree by a depth-first walk; one counter passed by reference keeps positions
 * unique.
 */
#include "engine/scene/detail/SceneGraphOrder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

namespace {
void visit(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // The sort works on a copy, as the node is const; being stable, it keeps equal z in child
    // order.
    std::vector<Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        visit(*child, order, next);
    }
    order[node] = next++;
    for (; child != children.end(); ++child) visit(*child, order, next);
}
}  // namespace

void collectDrawOrder(const Node* root, std::unordered_map<const Node*, int>& order) {
    // Counting on from the map's size puts a second root's nodes in front of the first's.
    int next = static_cast<int>(order.size());
    visit(root, order, next);
}

}  // namespace engine
