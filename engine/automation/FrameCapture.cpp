/*
 * Draws one picture of the running scene and saves it. The scene is visited once between
 * beginFrame and endFrame with no call that advances the clock, so a picture taken in the middle
 * of a run does not disturb it. Saving goes through replaceFileWith, which supplies the temporary
 * path that the renderer writes to.
 */
#include "engine/automation/FrameCapture.h"

#include <SDL_error.h>

#include "engine/automation/detail/ReplacingWrite.h"
#include "engine/base/Log.h"
#include "engine/math/AffineTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

bool captureFrame(const std::string& pngPath) {
    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!view) {
        log("captureFrame: no view to draw");
        return false;
    }
    Renderer& renderer = view->renderer();
    renderer.setTarget(nullptr);
    view->applyProjection();
    // A window's back buffer may hold nothing certain since its last swap.
    renderer.redrawWhole();
    renderer.beginFrame({0, 0, 0, 255});
    // Without a running scene the frame is only cleared, and that empty picture is saved as a
    // success.
    if (Scene* scene = director->getRunningScene()) {
        scene->visit(renderer, AffineTransform::identity(), 255, Color3B::WHITE);
    }
    renderer.endFrame();
    std::string error;
    bool saved = replaceFileWith(
        pngPath, [&renderer](const std::string& temp) { return renderer.saveScreenshot(temp); },
        error);
    if (!saved) {
        log("captureFrame: %s not written: %s", pngPath.c_str(), error.c_str());
        SDL_SetError("%s", error.c_str());  // callers report SDL's last error
    }
    return saved;
}

}  // namespace engine
