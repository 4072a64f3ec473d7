/*
 * Brings the game from construction to its first running scene, and stops and restarts the
 * director's animation around time in the background. The constructor installs the picture reads
 * and the scene table, which launch then relies on to build a scene by name. Launch sets up the
 * view first and the scene last, and reports failure by returning false.
 */
#include "game/app/AppDelegate.h"

#include <SDL.h>

#include "engine/automation/SceneRegistry.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "game/app/SceneFlowTable.h"
#include "game/engine-patch/ObfuscatedFiles.h"

namespace {

// Full colour with alpha, depth and stencil: asked for before the window's surface exists.
void setSurfaceAttributes() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

AppDelegate::AppDelegate() {
    installObfuscatedFiles();
    SceneFlowTable::install();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that is already set, as in the tests, is kept; only its design resolution is changed
    // below.
    if (!director->getView()) {
        setSurfaceAttributes();
        auto view = engine::View::createWindow("My Game", static_cast<int>(kDesignWidth),
                                               static_cast<int>(kDesignHeight), false);
        if (!view) return false;
        director->setView(std::move(view));
    }
    // With a fixed height the visible height stays 540 and the width follows the screen, so an
    // 1136 x 540 screen shows 1136 x 540.
    director->getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                 engine::ResolutionPolicy::FixedHeight);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    const std::string& asked = engine::SceneRegistry::instance().startScene();
    // With no start scene asked for, the Navigator builds "IntroduceLayer"; a name such as
    // "NoticeLayer" goes to the registry instead, and nothing of the introduction is built.
    engine::Scene* first = asked.empty() ? Navigator::build(SceneFlowTable::kFirstScene)
                                         : engine::SceneRegistry::instance().create(asked);
    if (!first) return false;
    director->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
