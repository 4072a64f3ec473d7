/*
 * Draws a layout's widget tree by recursion. renderLayout builds the transform from design space
 * to the target's pixels, and drawWidget multiplies each widget's own placement onto its parent's,
 * so moving, turning or scaling a widget carries its children along. A widget paints its panel
 * colour, then its picture, then its children, which therefore appear on top.
 */
#include "tools/assetc/LayoutRenderer.h"

#include "tools/assetc/Raster.h"

#include <algorithm>

namespace assetc {

namespace {

using nlohmann::json;

double num(const json& w, const char* key, double fallback) {
    auto it = w.find(key);
    return it != w.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string str(const json& w, const char* key) {
    auto it = w.find(key);
    return it != w.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The picture a widget shows by default (a button: its normal state).
PictureRegion pictureOf(const json& w, TreePictures& pictures) {
    std::string type = str(w, "type");
    std::string name = type == "ImageView" ? str(w, "image")
                       : type == "Button"  ? str(w, "normal")
                       : type == "Panel"   ? str(w, "backgroundImage")
                                           : std::string();
    if (name.empty()) return {};
    if (str(w, "resourceType") == "frame") return pictures.frame(name);
    // Without the "frame" marker the name is tried as a file first and then as a sprite frame.
    PictureRegion r = pictures.file(name);
    return r ? r : pictures.frame(name);
}

void drawWidget(const json& w, const Affine& parent, TreePictures& pictures, SDL_Surface* dst,
                int depth) {
    // A hidden widget hides its whole subtree. The depth limit bounds the recursion on very deeply
    // nested layouts; the root counts as 1.
    if (!w.is_object() || depth > 64 || (w.contains("visible") && w["visible"] == false)) return;
    bool panel = str(w, "type") == "Panel";
    PictureRegion pic = pictureOf(w, pictures);
    // A size missing from the layout falls back to the picture's own, or to 0 when there is none,
    // in which case nothing is painted for the widget itself.
    double width = num(w, "width", pic ? pic.rect.w : 0);
    double height = num(w, "height", pic ? pic.rect.h : 0);
    // The product below acts on a point from right to left: the anchor shift comes first, so scale
    // and rotation work about the anchor, and x, y say where the anchor lands. A widget 100 wide
    // at x = 200 with anchor 0.5 covers 150 to 250.
    double ax = num(w, "anchorX", panel ? 0 : 0.5), ay = num(w, "anchorY", panel ? 0 : 0.5);
    // Parent space -> this widget's own space, whose origin is its bottom-left corner.
    Affine local = parent * Affine::translate(num(w, "x", 0), num(w, "y", 0)) *
                   Affine::rotateClockwise(num(w, "rotation", 0)) *
                   Affine::scale(num(w, "scaleX", 1), num(w, "scaleY", 1)) *
                   Affine::translate(-ax * width, -ay * height);
    int opacity = static_cast<int>(num(w, "opacity", 255));
    if (panel && w.contains("color") && w["color"].is_array() && w["color"].size() == 3 &&
        width > 0 && height > 0) {
        auto channel = [&](int i) {
            const json& c = w["color"][i];
            return static_cast<Uint8>(c.is_number() ? std::clamp(c.get<int>(), 0, 255) : 0);
        };
        // A single pixel stretched to the panel's size takes the same transform path as pictures,
        // so rotated panels work too.
        Surface fill = createSurface(1, 1);
        SDL_FillRect(fill.get(), nullptr,
                     SDL_MapRGBA(fill->format, channel(0), channel(1), channel(2), 255));
        // The two opacities multiply: 128 and 128 give 128 * 128 / 255 = 64.
        int bgOpacity = static_cast<int>(num(w, "backgroundOpacity", 255));
        drawTransformed(fill.get(), {0, 0, 1, 1}, local * Affine::scale(width, height), dst,
                        bgOpacity * opacity / 255);
    }
    if (pic && width > 0 && height > 0) {
        // Picture pixels (y down) -> widget space (y up), stretched to the content size.
        Affine toWidget =
            Affine::translate(0, height) * Affine::scale(width / pic.rect.w, -height / pic.rect.h);
        drawTransformed(pic.surface, pic.rect, local * toWidget, dst, opacity);
    }
    auto it = w.find("children");
    if (it == w.end() || !it->is_array()) return;
    std::vector<const json*> children;
    for (const auto& c : *it) children.push_back(&c);
    // The sort must be stable so that siblings with equal zOrder keep their document order, later
    // ones on top.
    std::stable_sort(children.begin(), children.end(), [](const json* a, const json* b) {
        return num(*a, "zOrder", 0) < num(*b, "zOrder", 0);
    });
    for (const json* c : children) drawWidget(*c, local, pictures, dst, depth + 1);
}

}  // namespace

// With a target 640 high, origin 0, 0 and scale 0.5, the design point (100, 200) lands on pixel
// (50, 540).
void renderLayout(const json& layout, TreePictures& pictures, SDL_Surface* dst, double originX,
                  double originY, double scale) {
    if (!layout.is_object() || !layout.contains("root")) return;
    // Design (y up) -> dst pixels (y down).
    Affine screen = Affine::translate(originX, dst->h - originY) * Affine::scale(scale, -scale);
    drawWidget(layout["root"], screen, pictures, dst, 1);
}

}  // namespace assetc
