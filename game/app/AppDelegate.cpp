#include "game/app/AppDelegate.h"

#include "engine/automation/SceneRegistry.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "game/app/SceneFlowTable.h"
#include "game/core/GrownupSettings.h"
#include "game/engine-patch/ObfuscatedFiles.h"
#include "game/kit/Captions.h"
#include "game/scenes/menus/HomeLayer.h"

AppDelegate::AppDelegate() {
    installObfuscatedFiles();
    SceneFlowTable::install();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getView()) {
        // Full colour with alpha, depth and stencil: asked for before the window exists.
        engine::View::requestSurfaceBits(
            {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8});
        auto view = engine::View::createWindow("Lumafield", static_cast<int>(kDesignWidth),
                                               static_cast<int>(kDesignHeight), false);
        if (!view) return false;
        director->setView(std::move(view));
    }
    director->getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                 engine::ResolutionPolicy::FixedHeight);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // A grown-up may have asked for a full screen (on the desktop: a page goes full screen
    // only at a press), and for the title screen at once.
#ifndef __EMSCRIPTEN__
    engine::View* view = director->getView();
    if (GrownupSettings::fullscreen() && !view->isHeadless() && !view->isFullscreen())
        view->toggleFullscreen();
#endif
    const char* opening =
        GrownupSettings::skipIntro() ? HomeLayer::kName : SceneFlowTable::kFirstScene;
    Captions::install();  // before the first scene speaks
    const std::string& asked = engine::SceneRegistry::instance().startScene();
    // The first scene's pictures decode while it is built, and those of the scenes after it
    // while it plays.
    SceneFlowTable::preloadFor(asked.empty() ? opening : asked.c_str(), 0, true);
    engine::Scene* first =
        asked.empty() ? Navigator::build(opening) : engine::SceneRegistry::instance().create(asked);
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
