#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace assetc {

// A picture (or font) a widget points at.
struct PictureRef {
    std::string widget;  // e.g. "root/children[2] (tag 249)"
    std::string field;   // "image", "normal", ...
    std::string value;
    bool isFrame = false;  // a sprite-frame name rather than a file
};

// Calls visit(widget, parent, path) for every widget, depth first in document order;
// parent is null for the root.
void forEachWidget(
    const nlohmann::json& root,
    const std::function<void(const nlohmann::json& widget, const nlohmann::json* parent,
                             const std::string& path)>& visit);

// The pictures and fonts a layout points at, which the compiler checks exist in the tree (the
// format itself is engine/formats/LayoutFormat.h's to check).
std::vector<PictureRef> pictureRefs(const nlohmann::json& layout);

}  // namespace assetc
