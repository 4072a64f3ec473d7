/*
 * Walks a layout's widget tree and lists the pictures and fonts its widgets name. pictureRefs
 * supplies the visitor, and forEachWidget starts the recursion at the root with the path "root".
 * Malformed parts are skipped without a message.
 */
#include "tools/assetc/LayoutCheck.h"

#include "engine/formats/LayoutFormat.h"

namespace assetc {

namespace {

using nlohmann::json;

void visitWidget(const json& w, const json* parent, const std::string& path,
                 const std::function<void(const json&, const json*, const std::string&)>& visit) {
    // A child that is not an object is passed over, but it still uses up its index, so paths match
    // positions in the file: the third child of the root is "root/children[2]".
    if (!w.is_object()) return;
    visit(w, parent, path);
    auto it = w.find("children");
    if (it == w.end() || !it->is_array()) return;
    for (size_t i = 0; i < it->size(); ++i) {
        visitWidget((*it)[i], &w, path + "/children[" + std::to_string(i) + "]", visit);
    }
}

}  // namespace

void forEachWidget(const json& root,
                   const std::function<void(const json&, const json*, const std::string&)>& visit) {
    visitWidget(root, nullptr, "root", visit);
}

std::vector<PictureRef> pictureRefs(const json& layout) {
    std::vector<PictureRef> refs;
    if (!layout.is_object() || !layout.contains("root")) return refs;
    forEachWidget(layout["root"], [&](const json& w, const json*, const std::string& path) {
        bool frame = w.value("resourceType", "") == "frame";
        for (const char* field :
             {"image", "normal", "pressed", "disabled", "backgroundImage", "charMap", "font"}) {
            auto it = w.find(field);
            // Absent, non-string and empty fields name no picture, so they yield no reference.
            if (it == w.end() || !it->is_string() || it->get<std::string>().empty()) continue;
            // Fonts and atlas maps are always files; the frame switch is about pictures.
            bool isFrame = frame && std::string(field) != "font" && std::string(field) != "charMap";
            refs.push_back(
                {engine::describeWidget(w, path), field, it->get<std::string>(), isFrame});
        }
    });
    return refs;
}

}  // namespace assetc
