#pragma once

#include <string>

namespace engine {

class Widget;

// Lookups in a widget tree: `root` itself first, then its descendants depth first in the
// order the layout listed them (not their drawing order). nullptr when nothing matches.
// For direct children only, use Node::getChildByTag.
class Helper {
public:
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
};

}  // namespace engine
