/*
 * Walks a node and its descendants depth first and turns each into a JSON object, finishing the
 * children's array before the object that takes it over.
 */
#include "engine/automation/detail/NodeDump.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Three decimals: enough for positions, and 480.0000305 reads as 480.
double tidy(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// In pixels: which set of a picture is drawn, 1x or 2x.
nlohmann::json textureSize(const Texture* texture) {
    // A node without a texture gives [0, 0], so readers find two numbers in either case.
    if (!texture) return {0, 0};
    return {texture->pixelWidth(), texture->pixelHeight()};
}
}  // namespace

nlohmann::json dumpNode(const Node* node, Vec2 visibleOrigin) {
    Size size = node->getContentSize();
    // The content rectangle starts at the node's own origin and is carried into world space; the
    // visible origin is later taken from its position only, as the size does not depend on it.
    Rect world = node->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
    nlohmann::json children = nlohmann::json::array();
    for (const Node* child : node->getChildren())
        children.push_back(dumpNode(child, visibleOrigin));
    nlohmann::json out = {
        {"type", node->typeName()},
        {"tag", node->getTag()},
        {"name", node->getName()},
        {"visible", node->isVisible()},
        {"x", tidy(node->getPositionX())},
        {"y", tidy(node->getPositionY())},
        {"world",
         {tidy(world.origin.x - visibleOrigin.x), tidy(world.origin.y - visibleOrigin.y),
          tidy(world.size.width), tidy(world.size.height)}},
        {"scale", tidy(node->getScale())},
        {"opacity", node->getOpacity()},
        {"texture", node->textureName()},
        {"texture_size", textureSize(node->shownTexture())},
        {"animation", node->animationName()},
        {"children", std::move(children)},
    };
    // The key is left out when there is no text, so an empty shown text can be told from none.
    if (std::optional<std::string> text = node->shownText()) out["text"] = *text;
    return out;
}

}  // namespace engine
