#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace assetc {

// Checks a UI layout against the layout schema of docs/formats.md: version, widget types,
// field types, limits. Each problem is one line naming the widget path.
bool checkLayout(const nlohmann::json& layout, std::vector<std::string>& problems);

// A picture (or font) a widget points at.
struct PictureRef {
    std::string widget;  // e.g. "root/children[2] (tag 249)"
    std::string field;   // "image", "normal", ...
    std::string value;
    bool isFrame = false;  // a sprite-frame name rather than a file
};

// Calls visit(widget, parent, path) for every widget, depth first in document order;
// parent is null for the root.
void forEachWidget(const nlohmann::json& root,
                   const std::function<void(const nlohmann::json& widget, const nlohmann::json* parent,
                                            const std::string& path)>& visit);

std::vector<PictureRef> pictureRefs(const nlohmann::json& layout);

}  // namespace assetc
