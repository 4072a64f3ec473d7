#include "tools/assetc/LayoutCheck.h"

#include <cmath>
#include <set>

namespace assetc {

namespace {

using nlohmann::json;

constexpr int kMaxWidgets = 10000;
constexpr int kMaxDepth = 64;
constexpr double kMaxCoordinate = 100000;

const std::set<std::string> kTypes = {"Panel", "ImageView", "Button", "TextBMFont", "TextAtlas"};
const std::set<std::string> kNumbers = {"x", "y", "anchorX", "anchorY", "width", "height",
                                        "scaleX", "scaleY", "rotation"};
const std::set<std::string> kInts = {"tag", "zOrder", "opacity", "itemWidth", "itemHeight",
                                     "backgroundOpacity"};
const std::set<std::string> kBools = {"visible", "touchEnabled"};
const std::set<std::string> kStrings = {"name", "image", "normal", "pressed", "disabled",
                                        "backgroundImage", "font", "text", "charMap",
                                        "startChar", "resourceType"};

std::string describe(const json& w, const std::string& path) {
    std::string d = path;
    if (w.is_object() && w.contains("tag") && w["tag"].is_number_integer()) {
        d += " (tag " + std::to_string(w["tag"].get<long long>()) + ")";
    }
    return d;
}

void checkWidget(const json& w, const std::string& path, int depth, int& count,
                 std::vector<std::string>& problems) {
    if (++count > kMaxWidgets) {
        if (count == kMaxWidgets + 1) problems.push_back("more than 10000 widgets");
        return;
    }
    if (depth > kMaxDepth) {
        problems.push_back(path + ": deeper than 64 levels");
        return;
    }
    if (!w.is_object()) {
        problems.push_back(path + ": a widget must be an object");
        return;
    }
    std::string where = describe(w, path);
    if (!w.contains("type") || !w["type"].is_string() || !kTypes.count(w["type"].get<std::string>())) {
        problems.push_back(where + ": type must be one of Panel, ImageView, Button, TextBMFont, TextAtlas");
    }
    for (const auto& [key, value] : w.items()) {
        bool ok = true;
        if (kNumbers.count(key)) {
            ok = value.is_number() && std::isfinite(value.get<double>()) &&
                 std::fabs(value.get<double>()) <= kMaxCoordinate;
        } else if (kInts.count(key)) {
            ok = value.is_number_integer();
        } else if (kBools.count(key)) {
            ok = value.is_boolean();
        } else if (kStrings.count(key)) {
            ok = value.is_string();
        } else if (key == "color") {
            ok = value.is_array() && value.size() == 3;
            for (const auto& c : value) ok = ok && c.is_number_integer() && c.get<int>() >= 0 && c.get<int>() <= 255;
        } else if (key == "children") {
            ok = value.is_array();
        }
        if (!ok) problems.push_back(where + ": field \"" + key + "\" has the wrong type or range");
    }
    if (w.contains("opacity") && w["opacity"].is_number_integer()) {
        int o = w["opacity"].get<int>();
        if (o < 0 || o > 255) problems.push_back(where + ": opacity must be 0 to 255");
    }
    if (w.contains("startChar") && w["startChar"].is_string() && w["startChar"].get<std::string>().size() != 1) {
        problems.push_back(where + ": startChar must be one character");
    }
    if (w.contains("resourceType") && w["resourceType"] != "frame" && w["resourceType"] != "file") {
        problems.push_back(where + ": resourceType must be \"frame\" or \"file\"");
    }
    if (w.contains("children") && w["children"].is_array()) {
        for (size_t i = 0; i < w["children"].size(); ++i) {
            checkWidget(w["children"][i], path + "/children[" + std::to_string(i) + "]", depth + 1, count,
                        problems);
        }
    }
}

void visitWidget(const json& w, const json* parent, const std::string& path,
                 const std::function<void(const json&, const json*, const std::string&)>& visit) {
    if (!w.is_object()) return;
    visit(w, parent, path);
    auto it = w.find("children");
    if (it == w.end() || !it->is_array()) return;
    for (size_t i = 0; i < it->size(); ++i) {
        visitWidget((*it)[i], &w, path + "/children[" + std::to_string(i) + "]", visit);
    }
}

}  // namespace

bool checkLayout(const json& layout, std::vector<std::string>& problems) {
    size_t before = problems.size();
    if (!layout.is_object()) {
        problems.push_back("a layout must be a JSON object");
        return false;
    }
    if (layout.value("version", 0) != 1) problems.push_back("version must be 1");
    for (const char* key : {"designWidth", "designHeight"}) {
        if (!layout.contains(key) || !layout[key].is_number() || layout[key].get<double>() <= 0) {
            problems.push_back(std::string(key) + " must be a positive number");
        }
    }
    if (!layout.contains("root")) {
        problems.push_back("root widget missing");
    } else {
        int count = 0;
        checkWidget(layout["root"], "root", 1, count, problems);
    }
    return problems.size() == before;
}

void forEachWidget(const json& root,
                   const std::function<void(const json&, const json*, const std::string&)>& visit) {
    visitWidget(root, nullptr, "root", visit);
}

std::vector<PictureRef> pictureRefs(const json& layout) {
    std::vector<PictureRef> refs;
    if (!layout.is_object() || !layout.contains("root")) return refs;
    forEachWidget(layout["root"], [&](const json& w, const json*, const std::string& path) {
        bool frame = w.value("resourceType", "") == "frame";
        for (const char* field : {"image", "normal", "pressed", "disabled", "backgroundImage", "charMap", "font"}) {
            auto it = w.find(field);
            if (it == w.end() || !it->is_string() || it->get<std::string>().empty()) continue;
            // Fonts and atlas maps are always files; the frame switch is about pictures.
            bool isFrame = frame && std::string(field) != "font" && std::string(field) != "charMap";
            refs.push_back({describe(w, path), field, it->get<std::string>(), isFrame});
        }
    });
    return refs;
}

}  // namespace assetc
