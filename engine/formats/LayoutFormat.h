#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Limits of a UI-layout file; anything beyond them is a broken file, not a big screen.
struct LayoutLimits {
    static constexpr int kMaxWidgets = 10000;
    static constexpr int kMaxDepth = 64;
    static constexpr double kMaxCoordinate = 100000;
};

// A widget as problems name it: its path, and its tag when it has one ("root/children[2] (tag 7)").
std::string describeWidget(const nlohmann::json& widget, const std::string& path);

// Every way `layout` breaks the layout format, one line each with the widget's path
// ("root/children[2] (tag 7): ..."); empty for a valid layout.
std::vector<std::string> layoutProblems(const nlohmann::json& layout);

// The layout document in `text` when it is valid; otherwise nothing, and its problems appended
// to `problems`. Text nested deeper than any layout could be is refused before it is parsed.
std::optional<nlohmann::json> readLayout(const std::string& text,
                                         std::vector<std::string>& problems);

}  // namespace engine
