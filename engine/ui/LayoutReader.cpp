/*
 * Builds a widget tree from a JSON layout. A file is located, read and handed on as text; the text
 * is validated by readLayout, and only then are widgets made, parent before children, each created
 * by type and then given the common properties. Problems end in a log line and nullptr, so no
 * partly built tree comes from an invalid layout. Trees are not cached: each call builds a new
 * one.
 */
#include "engine/ui/LayoutReader.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/formats/FormatProblems.h"
#include "engine/formats/LayoutFormat.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace engine {
namespace {

// Names already logged as missing, kept for the whole run so that repeated requests do not flood
// the log.
std::unordered_set<std::string>& reportedMissing() {
    static std::unordered_set<std::string> names;
    return names;
}

using nlohmann::json;

// The fallback covers an absent key only; a value of the wrong type makes get throw, which is why
// validation has to come first.
float number(const json& w, const char* key, float fallback) {
    auto it = w.find(key);
    return it == w.end() ? fallback : it->get<float>();
}

std::string text(const json& w, const char* key) {
    auto it = w.find(key);
    return it == w.end() ? std::string() : it->get<std::string>();
}

Widget* makeWidget(const json& w) {
    // w is const, so operator[] cannot add a missing key and requires "type" to exist.
    const std::string type = w["type"].get<std::string>();
    TextureResType res =
        text(w, "resourceType") == "frame" ? TextureResType::PLIST : TextureResType::LOCAL;
    if (type == "Button")
        return Button::create(text(w, "normal"), text(w, "pressed"), text(w, "disabled"), res);
    if (type == "ImageView") return ImageView::create(text(w, "image"), res);
    if (type == "TextBMFont") return TextBMFont::create(text(w, "text"), text(w, "font"));
    if (type == "TextAtlas") {
        TextAtlas* atlas = TextAtlas::create();
        // Without a charMap the atlas gets its text but no glyph picture settings.
        if (w.contains("charMap"))
            atlas->setProperty(text(w, "text"), text(w, "charMap"), w.value("itemWidth", 0),
                               w.value("itemHeight", 0), text(w, "startChar"));
        else
            atlas->setString(text(w, "text"));
        return atlas;
    }
    // Reached by every type not matched above, so a new widget type needs its own branch before
    // this line.
    Panel* panel = Panel::create();
    if (w.contains("backgroundImage")) panel->setBackGroundImage(text(w, "backgroundImage"), res);
    if (w.contains("color")) {
        const json& c = w["color"];
        panel->setBackGroundColor(
            Color3B{c[0].get<uint8_t>(), c[1].get<uint8_t>(), c[2].get<uint8_t>()});
        // backgroundOpacity counts only when a color is given; on its own it is ignored.
        panel->setBackGroundColorOpacity(w.value("backgroundOpacity", uint8_t(255)));
    }
    return panel;
}

void applyCommon(Widget* widget, const json& w) {
    widget->setTag(w.value("tag", -1));
    widget->setName(text(w, "name"));
    widget->setPosition(number(w, "x", 0), number(w, "y", 0));
    // Taken from the widget so that an axis the layout leaves out keeps the default of its type.
    Vec2 anchor = widget->getAnchorPoint();
    widget->setAnchorPoint(Vec2{number(w, "anchorX", anchor.x), number(w, "anchorY", anchor.y)});
    // One side is enough to fix the size, and the other stays as the widget has it: a 200 x 80
    // picture with only "width": 300 becomes 300 x 80. This needs the pictures loaded, so
    // makeWidget must run first.
    if (w.contains("width") || w.contains("height")) {
        Size own = widget->getContentSize();
        widget->setCustomSize(Size{number(w, "width", own.width), number(w, "height", own.height)});
    }
    widget->setScaleX(number(w, "scaleX", 1));
    widget->setScaleY(number(w, "scaleY", 1));
    widget->setRotation(number(w, "rotation", 0));
    widget->setVisible(w.value("visible", true));
    widget->setOpacity(w.value("opacity", uint8_t(255)));
    // Only widgets that ask for touches take them: a full-screen panel must not swallow
    // the touches meant for the scene's own listener.
    widget->setTouchEnabled(w.value("touchEnabled", w["type"] == "Button"));
}

// The input was validated first, so every field read here has its right type.
Widget* build(const json& w) {
    // Recursion finishes one child's whole subtree before the next child is made, so siblings are
    // created in document order, which Helper's search by creation index relies on.
    Widget* widget = makeWidget(w);
    applyCommon(widget, w);
    if (auto children = w.find("children"); children != w.end()) {
        for (const json& child : *children) {
            Widget* made = build(child);
            widget->addChild(made, child.value("zOrder", 0));
        }
    }
    return widget;
}

}  // namespace

Widget* LayoutReader::widgetFromJsonFile(const std::string& file) {
    std::string fullPath = FileUtils::instance().fullPathForFilename(file);
    if (fullPath.empty()) {
        // The set limits the log line, not the lookup: a file that turns up later is still loaded.
        if (reportedMissing().insert(file).second)
            log("LayoutReader: %s: file not found", file.c_str());
        return nullptr;
    }
    std::error_code error;
    // An error while reading the size does not count as empty; the read below decides.
    if (std::filesystem::file_size(fullPath, error) == 0 && !error) {
        log("LayoutReader: %s: the file is empty", file.c_str());
        return nullptr;
    }
    // A failed read is logged by the file layer.
    std::string content = FileUtils::instance().getStringFromFile(file);
    return content.empty() ? nullptr : widgetFromJsonString(content, file);
}

// file serves only as the label in the log line, so text from any source can be built.
Widget* LayoutReader::widgetFromJsonString(const std::string& content, const std::string& file) {
    std::vector<std::string> problems;
    std::optional<json> layout = readLayout(content, problems);
    if (!layout) {
        log("LayoutReader: %s: %s", file.c_str(), summarizeProblems(problems).c_str());
        return nullptr;
    }
    return build((*layout)["root"]);
}

}  // namespace engine
