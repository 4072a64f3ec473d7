/*
 * Sets up the demo and starts its first scene. The constructor registers the scenes by name and
 * hooks the music to the activity's state; launching then prepares the view and picks a scene from
 * that registry. Going to the background stops the director's animation, and coming back starts it
 * again.
 */
#include "host/desktop/demo/DemoAppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/automation/Application.h"
#include "engine/automation/SceneRegistry.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "host/desktop/demo/DemoAutoplay.h"
#include "host/desktop/demo/DemoLayer.h"
#include "host/desktop/demo/DemoSecondLayer.h"

using namespace engine;

namespace demo {

DemoAppDelegate::DemoAppDelegate() {
    SceneRegistry::instance().add("DemoLayer", [] { return DemoLayer::createScene(); });
    SceneRegistry::instance().add("DemoSecondLayer", [] { return DemoSecondLayer::createScene(); });
    // As an activity does: its music pauses while it is away.
    Application::instance().addActivityHook([](bool foreground) {
        if (foreground) {
            AudioEngine::instance().resumeBackgroundMusic();
        } else {
            AudioEngine::instance().pauseBackgroundMusic();
        }
    });
}

bool DemoAppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // A view set beforehand is kept and no window is created; the design resolution below applies
    // to either.
    if (!director->getView()) {
        auto view = View::createWindow("My Game", 960, 540, false);
        if (!view) return false;
        director->setView(std::move(view));
    }
    director->getView()->setDesignResolutionSize(960, 540, ResolutionPolicy::FixedHeight);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // An empty name means that no scene was asked for, and DemoLayer starts.
    const std::string& asked = SceneRegistry::instance().startScene();
    Scene* first =
        asked.empty() ? DemoLayer::createScene() : SceneRegistry::instance().create(asked);
    // Without a scene the launch fails here, before the director is given anything to run.
    if (!first) return false;
    director->runWithScene(first);
    return true;
}

void DemoAppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void DemoAppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

std::unique_ptr<Autoplay> DemoAppDelegate::createAutoplay() {
    return std::make_unique<DemoAutoplay>();
}

}  // namespace demo
