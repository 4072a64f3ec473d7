/*
 * Finds the first widget in a tree that passes a test, with lookups by tag and by name built on
 * one recursive search.
 */
#include "engine/ui/Helper.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Plain nodes that are not widgets are skipped along with everything beneath them. The sort works
// on a copy, so the node's own child order is untouched.
Widget* seek(Widget* root, const std::function<bool(const Widget&)>& matches) {
    if (!root) return nullptr;
    if (matches(*root)) return root;
    std::vector<Widget*> children;
    for (Node* child : root->getChildren())
        if (auto* widget = dynamic_cast<Widget*>(child)) children.push_back(widget);
    // Children are kept in z-order; a layout made them in document order.
    std::sort(children.begin(), children.end(), [](const Widget* a, const Widget* b) {
        return a->creationIndex() < b->creationIndex();
    });
    for (Widget* child : children)
        if (Widget* found = seek(child, matches)) return found;
    return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByTag(Widget* root, int tag) {
    return seek(root, [tag](const Widget& w) { return w.getTag() == tag; });
}

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
    // Capturing by reference is fine because the search ends before this call returns.
    return seek(root, [&name](const Widget& w) { return w.getName() == name; });
}

}  // namespace engine
