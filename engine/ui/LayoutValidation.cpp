/*
 * Checks a UI layout in two steps and reports the first fault met. nestsTooDeep scans the raw text
 * and has to run before parsing, since it exists to keep an over-nested document from the parser.
 * findLayoutProblem then takes the parsed document, checks its header fields and walks the widget
 * tree from the root. The field and widget checks answer with a message, an empty string meaning
 * valid, and the first non-empty one is passed straight up. One widget counter is shared by the
 * whole walk, so the size limit holds for the tree and not for each branch.
 */
#include "engine/ui/LayoutValidation.h"

#include <cmath>
#include <limits>
#include <set>

namespace engine {
namespace {

using nlohmann::json;

// A layout naming a type outside this set is refused, so a new widget kind has to be added here
// before files can use it.
const std::set<std::string> kTypes = {"Panel", "ImageView", "Button", "TextBMFont", "TextAtlas"};
// This set and the ones below pick the rule fieldProblem applies to a key. A key in no set and
// with no rule of its own is accepted whatever its value.
const std::set<std::string> kCoordinates = {"x", "y", "anchorX", "anchorY", "scaleX", "scaleY", "rotation"};
const std::set<std::string> kSizes = {"width", "height"};
const std::set<std::string> kBools = {"visible", "touchEnabled"};
const std::set<std::string> kStrings = {"name", "image", "normal", "pressed", "disabled", "backgroundImage",
                                        "font", "text", "charMap", "startChar", "resourceType"};

// A number written as 5.0 is stored as floating point and fails here although its value is whole.
// The type test comes first because get would throw on a string.
bool isIntIn(const json& v, long long lo, long long hi) {
    return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
}

bool isFiniteIn(const json& v, double lo, double hi) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= lo && v.get<double>() <= hi;
}

// What is wrong with one field, or "".
std::string fieldProblem(const std::string& key, const json& v) {
    constexpr double kMax = LayoutLimits::kMaxCoordinate;
    constexpr long long kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
    if (kCoordinates.count(key))
        return isFiniteIn(v, -kMax, kMax) ? "" : "must be a finite number within +-100000";
    if (kSizes.count(key)) return isFiniteIn(v, 0, kMax) ? "" : "must be a number from 0 to 100000";
    if (key == "tag" || key == "zOrder") return isIntIn(v, kIntMin, kIntMax) ? "" : "must be a whole number";
    if (key == "opacity" || key == "backgroundOpacity") return isIntIn(v, 0, 255) ? "" : "must be 0 to 255";
    if (key == "itemWidth" || key == "itemHeight")
        return isIntIn(v, 1, static_cast<long long>(kMax)) ? "" : "must be a whole number from 1 to 100000";
    if (kBools.count(key)) return v.is_boolean() ? "" : "must be true or false";
    if (kStrings.count(key)) {
        if (!v.is_string()) return "must be a string";
        // The size counts bytes: an empty string fails, and so does an accented letter that takes
        // two bytes in UTF-8.
        if (key == "startChar" && v.get<std::string>().size() != 1) return "must be one character";
        if (key == "resourceType" && v != "file" && v != "frame") return "must be \"file\" or \"frame\"";
        return "";
    }
    if (key == "color") {
        bool ok = v.is_array() && v.size() == 3;
        // When v is not an array of three, ok is already false and v[i] is not touched.
        for (size_t i = 0; ok && i < 3; ++i) ok = isIntIn(v[i], 0, 255);
        return ok ? "" : "must be [r, g, b] with each 0 to 255";
    }
    if (key == "children") return v.is_array() ? "" : "must be an array";
    return "";  // fields of later versions are ignored
}

// Runs before the field checks, so the tag may still lie outside int and is read as long long.
std::string describe(const json& w, const std::string& path) {
    if (w.is_object() && w.contains("tag") && w["tag"].is_number_integer())
        return path + " (tag " + std::to_string(w["tag"].get<long long>()) + ")";
    return path;
}

// Checks a widget before its children, depth first. The root has depth 1, so level 64 passes and
// level 65 fails. The count goes up before anything else, so the 10001st widget ends the walk.
std::string widgetProblem(const json& w, const std::string& path, int depth, int& count) {
    if (++count > LayoutLimits::kMaxWidgets) return "more than 10000 widgets";
    if (depth > LayoutLimits::kMaxDepth) return path + ": widgets nested deeper than 64 levels";
    if (!w.is_object()) return path + ": a widget must be an object";
    std::string where = describe(w, path);
    auto type = w.find("type");
    if (type == w.end() || !type->is_string()) return where + ": field \"type\" missing or not a string";
    if (!kTypes.count(type->get<std::string>()))
        return where + ": unknown widget type \"" + type->get<std::string>() + "\"";
    for (const auto& [key, value] : w.items()) {
        std::string problem = fieldProblem(key, value);
        if (!problem.empty()) return where + ": field \"" + key + "\" " + problem;
    }
    auto children = w.find("children");
    if (children == w.end()) return "";
    // The field loop has already refused a children value that is not an array, so indexing holds.
    // Child paths extend path rather than where, which keeps the tags of ancestors out of the
    // message.
    for (size_t i = 0; i < children->size(); ++i) {
        std::string problem =
            widgetProblem((*children)[i], path + "/children[" + std::to_string(i) + "]", depth + 1, count);
        if (!problem.empty()) return problem;
    }
    return "";
}

}  // namespace

// Brackets inside strings are skipped, so label text such as "[[[" does not count. The limit comes
// to 2 * 64 + 4 = 132 open brackets, and the 133rd returns true at once.
bool nestsTooDeep(const std::string& text) {
    // Two levels per widget (the object and its children array), plus the document and a
    // colour array.
    constexpr int kMaxNesting = 2 * LayoutLimits::kMaxDepth + 4;
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::string findLayoutProblem(const json& layout) {
    if (!layout.is_object()) return "the document must be a JSON object";
    auto version = layout.find("version");
    if (version == layout.end() || !version->is_number_integer()) return "field \"version\" missing";
    // Judged before the remaining fields, so a file of version 2 is reported as that and not for
    // whatever else differs in it.
    if (*version != 1) return "unknown version " + version->dump();
    for (const char* key : {"designWidth", "designHeight"}) {
        auto v = layout.find(key);
        if (v == layout.end() || !isFiniteIn(*v, 1, LayoutLimits::kMaxCoordinate))
            return std::string("field \"") + key + "\" must be a number from 1 to 100000";
    }
    auto root = layout.find("root");
    if (root == layout.end()) return "field \"root\" missing";
    int count = 0;
    return widgetProblem(*root, "root", 1, count);
}

}  // namespace engine
