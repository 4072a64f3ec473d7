#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Limits of a UI-layout file; anything beyond them is a broken file, not a big screen.
struct LayoutLimits {
    static constexpr int kMaxWidgets = 10000;
    static constexpr int kMaxDepth = 64;
    static constexpr double kMaxCoordinate = 100000;
};

// True when the text nests arrays and objects deeper than any valid layout could, so the
// parser is never handed a stack-bursting document.
bool nestsTooDeep(const std::string& text);

// "" when `layout` is a valid layout document; otherwise what is wrong, with the widget's
// path ("root/children[2] (tag 7)").
std::string findLayoutProblem(const nlohmann::json& layout);

}  // namespace engine
