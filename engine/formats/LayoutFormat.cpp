/*
 * Checks UI-layout JSON and hands it back as a document only when no problem is found. readLayout
 * first scans the raw text for excessive nesting, then parses it and passes the result to
 * layoutProblems. That checks the document's own fields and walks the widget tree from "root",
 * testing fields by name and counting widgets across the whole tree. Problems are gathered rather
 * than stopping at the first, except where going on would make no sense or the widget limit is
 * passed.
 */
#include "engine/formats/LayoutFormat.h"

#include <cmath>
#include <limits>
#include <set>

namespace engine {
namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;

// The sets below group field names that share one rule; a new field of an existing kind needs its
// name added there, or fieldProblem lets it through unchecked.
const std::set<std::string> kTypes = {"Panel", "ImageView", "Button", "TextBMFont", "TextAtlas"};
const std::set<std::string> kCoordinates = {"x",      "y",      "anchorX", "anchorY",
                                            "scaleX", "scaleY", "rotation"};
const std::set<std::string> kSizes = {"width", "height"};
const std::set<std::string> kBools = {"visible", "touchEnabled"};
const std::set<std::string> kStrings = {"name",     "image",           "normal",      "pressed",
                                        "disabled", "backgroundImage", "font",        "text",
                                        "charMap",  "startChar",       "resourceType"};

// Compared as doubles so that an integer beyond 64 bits cannot wrap into the range.
bool isIntIn(const json& v, double lo, double hi) {
    // A whole number written as 3.0 is refused, since the parser stores it as floating point.
    return v.is_number_integer() && v.get<double>() >= lo && v.get<double>() <= hi;
}

bool isFiniteIn(const json& v, double lo, double hi) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= lo &&
           v.get<double>() <= hi;
}

// What is wrong with one field, or "".
std::string fieldProblem(const std::string& key, const json& v) {
    constexpr double kMax = LayoutLimits::kMaxCoordinate;
    constexpr double kIntMin = std::numeric_limits<int>::min();
    constexpr double kIntMax = std::numeric_limits<int>::max();
    if (kCoordinates.count(key))
        return isFiniteIn(v, -kMax, kMax) ? "" : "must be a finite number within +-100000";
    if (kSizes.count(key)) return isFiniteIn(v, 0, kMax) ? "" : "must be a number from 0 to 100000";
    if (key == "tag" || key == "zOrder")
        return isIntIn(v, kIntMin, kIntMax) ? "" : "must be a whole number";
    if (key == "opacity" || key == "backgroundOpacity")
        return isIntIn(v, 0, 255) ? "" : "must be 0 to 255";
    if (key == "itemWidth" || key == "itemHeight")
        return isIntIn(v, 1, kMax) ? "" : "must be a whole number from 1 to 100000";
    if (kBools.count(key)) return v.is_boolean() ? "" : "must be true or false";
    if (kStrings.count(key)) {
        if (!v.is_string()) return "must be a string";
        // The size is in bytes, so a character that takes several bytes in UTF-8 is refused as
        // well.
        if (key == "startChar" && v.get<std::string>().size() != 1) return "must be one character";
        if (key == "resourceType" && v != "file" && v != "frame")
            return "must be \"file\" or \"frame\"";
        return "";
    }
    if (key == "color") {
        // The loop runs only while ok holds, so elements are not touched unless this is an array
        // of three.
        bool ok = v.is_array() && v.size() == 3;
        for (size_t i = 0; ok && i < 3; ++i) ok = isIntIn(v[i], 0, 255);
        return ok ? "" : "must be [r, g, b] with each 0 to 255";
    }
    if (key == "children") return v.is_array() ? "" : "must be an array";
    // "type" also ends up here; checkWidget tests it separately because it is required.
    return "";  // fields of later versions are ignored
}

// Checks one widget and its children. False once the widget limit is passed: the walk stops
// there, with one line saying so.
bool checkWidget(const json& w, const std::string& path, int depth, int& count,
                 Problems& problems) {
    // The count is shared by the whole walk: widget 10000 is still checked, and the next one is
    // reported and ends the walk.
    if (++count > LayoutLimits::kMaxWidgets) {
        problems.push_back("more than 10000 widgets");
        return false;
    }
    // The root is level 1, so level 64 passes and level 65 is reported. Returning true skips what
    // lies below this widget but lets its siblings be checked.
    if (depth > LayoutLimits::kMaxDepth) {
        problems.push_back(path + ": widgets nested deeper than 64 levels");
        return true;
    }
    if (!w.is_object()) {
        problems.push_back(path + ": a widget must be an object");
        return true;
    }
    std::string where = describeWidget(w, path);
    auto type = w.find("type");
    if (type == w.end() || !type->is_string())
        problems.push_back(where + ": field \"type\" missing or not a string");
    else if (!kTypes.count(type->get<std::string>()))
        problems.push_back(where + ": unknown widget type \"" + type->get<std::string>() + "\"");
    for (const auto& [key, value] : w.items()) {
        std::string problem = fieldProblem(key, value);
        if (!problem.empty()) problems.push_back(where + ": field \"" + key + "\" " + problem);
    }
    auto children = w.find("children");
    // A "children" that is not an array was already reported in the field loop.
    if (children == w.end() || !children->is_array()) return true;
    for (size_t i = 0; i < children->size(); ++i) {
        // Built from the bare path, not from where, so the tags of parent widgets don't pile up in
        // the names of their children.
        std::string childPath = path + "/children[" + std::to_string(i) + "]";
        // Passing false upwards ends the loops of the outer widgets too, which keeps the limit to
        // one line.
        if (!checkWidget((*children)[i], childPath, depth + 1, count, problems)) return false;
    }
    return true;
}

// True when the text nests arrays and objects deeper than any valid layout could, so the
// parser is never handed a stack-bursting document.
bool nestsTooDeep(const std::string& text) {
    // Two levels per widget (the object and its children array), plus the document and a
    // colour array.
    constexpr int kMaxNesting = 2 * LayoutLimits::kMaxDepth + 4;
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside strings don't count as nesting. The escaped flag keeps a quote after a
        // backslash from ending the string, and makes the second of two backslashes an ordinary
        // character.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The limit works out at 2 * 64 + 4 = 132 open brackets, so the 133rd ends the scan.
            if (++depth > kMaxNesting) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::string describeWidget(const json& widget, const std::string& path) {
    auto tag = widget.find("tag");
    // A tag that is not a whole number leaves just the path; fieldProblem reports the tag itself.
    if (tag != widget.end() && tag->is_number_integer())
        return path + " (tag " + std::to_string(tag->get<long long>()) + ")";
    return path;
}

std::vector<std::string> layoutProblems(const json& layout) {
    // Without an object there are no fields to look up, so this is the sole problem returned.
    if (!layout.is_object()) return {"the document must be a JSON object"};
    Problems problems;
    auto version = layout.find("version");
    if (version == layout.end() || !version->is_number_integer())
        problems.push_back("field \"version\" missing");
    else if (*version != 1)
        problems.push_back("unknown version " + version->dump());
    for (const char* key : {"designWidth", "designHeight"}) {
        auto v = layout.find(key);
        if (v == layout.end() || !isFiniteIn(*v, 1, LayoutLimits::kMaxCoordinate))
            problems.push_back(std::string("field \"") + key +
                               "\" must be a number from 1 to 100000");
    }
    auto root = layout.find("root");
    if (root == layout.end()) {
        problems.push_back("field \"root\" missing");
    } else {
        int count = 0;
        // The result can be dropped: when the walk stops early, the reason is already in the list.
        checkWidget(*root, "root", 1, count, problems);
    }
    return problems;
}

std::optional<json> readLayout(const std::string& text, std::vector<std::string>& problems) {
    if (nestsTooDeep(text)) {
        problems.push_back("nested deeper than any layout of 64 levels");
        return std::nullopt;
    }
    json layout = json::parse(text, nullptr, false);
    if (layout.is_discarded()) {
        problems.push_back("not valid JSON");
        return std::nullopt;
    }
    // Gathered in a list of its own, so entries the caller already had don't make a valid layout
    // fail.
    std::vector<std::string> found = layoutProblems(layout);
    if (found.empty()) return layout;
    problems.insert(problems.end(), found.begin(), found.end());
    return std::nullopt;
}

}  // namespace engine
