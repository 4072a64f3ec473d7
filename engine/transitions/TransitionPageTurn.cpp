#include "engine/transitions/TransitionPageTurn.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kStrips = 32;
// How much taller the free edge of the page looks as it lifts toward the viewer.
constexpr float kLift = 0.2f;

}  // namespace

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* inScene, bool backwards) {
    return createAutoreleased<TransitionPageTurn>(duration, inScene, backwards);
}

bool TransitionPageTurn::init(float duration, Scene* inScene, bool backwards) {
    backwards_ = backwards;
    return TransitionScene::init(duration, inScene);
}

void TransitionPageTurn::drawTransition(Renderer& renderer, float t) {
    // Forward: the old page lies on top and turns away. Backward: the new page turns in.
    float turned = backwards_ ? 1 - t : t;
    Texture* below = backwards_ ? outPicture() : inPicture();
    Texture* page = backwards_ ? inPicture() : outPicture();
    drawFullPicture(renderer, below);
    drawPage(renderer, page, turned * static_cast<float>(M_PI) / 2);
}

void TransitionPageTurn::drawPage(Renderer& renderer, Texture* page, float angle) {
    if (!page) return;
    const Rect& area = pictureRect();
    float cs = std::cos(angle), sn = std::sin(angle);
    if (cs <= 0.001f) return;  // edge on: nothing left to see
    float width = area.size.width, height = area.size.height;
    float midY = area.origin.y + height / 2;
    // The page darkens as it turns away from the light.
    auto shade = static_cast<uint8_t>(255 - 90 * sn);
    float texW = float(page->width()), texH = float(page->height());
    for (int i = 0; i < kStrips; ++i) {
        float u0 = float(i) / kStrips, u1 = float(i + 1) / kStrips;
        float x0 = area.origin.x + u0 * width * cs, x1 = area.origin.x + u1 * width * cs;
        float h0 = height / 2 * (1 + kLift * u0 * sn), h1 = height / 2 * (1 + kLift * u1 * sn);
        const Vec2 corners[4] = {
            {x0, midY - h0}, {x1, midY - h1}, {x1, midY + h1}, {x0, midY + h0}};
        Rect texRect{u0 * texW, 0, (u1 - u0) * texW, texH};
        renderer.drawQuad(page, corners, texRect, Color4B{shade, shade, shade, 255});
    }
}

}  // namespace engine
