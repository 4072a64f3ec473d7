#pragma once

#include <unordered_map>

namespace engine {

class Node;

// Draw position of every node under `root`, in the order the renderer visits them (children
// with z < 0, the node, then the other children; equal z keep insertion order). A higher
// number is drawn later, so it is in front.
void collectDrawOrder(const Node* root, std::unordered_map<const Node*, int>& order);

}  // namespace engine
