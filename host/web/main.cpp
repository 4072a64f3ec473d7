// lumafield in a web page: the game on a canvas, its assets under /assets, its writable
// directory on the page's IndexedDB under /persistent. The page's script (shell.html) sizes
// the canvas, loads the stored files and the first scene's assets before main runs, fetches
// the rest of the assets as the game starts, and calls the hooks below; with ?driven in its
// address, time moves only with the control hook's commands (for tests and benchmarks).
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudio.h"
#include "engine/automation/Application.h"
#include "engine/automation/SceneRegistry.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "game/core/GrownupSettings.h"
#include "game/scenes/menus/IntroduceLayer.h"
#include "host/desktop/HostConfig.h"
#include "host/web/WebGame.h"
#include "host/web/WebRunner.h"

using namespace engine;

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kWritable = "/persistent/";
// Written by the page from its settings.
constexpr const char* kHostConfig = "/host-config.json";
constexpr const char* kPromoBase = "/promo-base";

// The loop outlives main, which returns as soon as the browser has it.
std::unique_ptr<AppDelegate> game;
std::unique_ptr<WebRunner> runner;
bool driven = false;
bool launched = false;
bool filesComplete = false;

// A design unit over 1.5 pixels draws from the 2x pictures (the engine's rule for them).
constexpr float kSharpPixelsPerUnit = 1.5f;
// Time stops this much before the introduction's first page turns, should the rest of the
// files still be on their way then.
constexpr double kHoldMarginSeconds = 0.1;

HostConfig loadHostConfig() {
    HostConfig config;
    std::string error;
    if (FILE* f = std::fopen(kHostConfig, "rb")) {
        std::fclose(f);
        if (!HostConfig::load(kHostConfig, config, error))
            log("lumafield: page configuration: %s", error.c_str());
    }
    return config;
}

void setUpAudio() {
    // The browser keeps the sound off until the first tap; the page resumes it then.
    if (auto mixer = MixerAudio::create()) {
        AudioEngine::setInstance(std::move(mixer));
    } else {
        log("lumafield: no sound in this browser; sounds are timed but silent");
    }
}

// ?scene=NAME in the page's address (passed as --scene NAME) starts there, as on the desktop:
// asked for before the launch, so the introduction is never built first.
bool askForStartScene(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--scene") return true;
    if (!SceneRegistry::instance().has(argv[2])) {
        log("lumafield: no scene named %s", argv[2]);
        return false;
    }
    SceneRegistry::instance().setStartScene(argv[2]);
    return true;
}

std::string loadPromoBase() {
    std::ifstream in(kPromoBase);
    std::string base;
    std::getline(in, base);
    return base;
}

// The page holds only the files of the introduction's first page at the start. A start
// elsewhere (a named scene, a grown-up's skipped introduction) or a driven page, whose
// commands may go anywhere at once, waits until all of the assets are in.
bool startsBeforeTheRestArrives() {
    return !driven && SceneRegistry::instance().startScene().empty() &&
           !GrownupSettings::skipIntro();
}

bool launchGame() {
    if (!Application::instance().launch()) return false;
    launched = true;
    runner->start(driven);
    EM_ASM({
        if (Module.lumafieldStarted) Module.lumafieldStarted();
    });
    return true;
}

std::unique_ptr<View> createView() {
    double w = 960, h = 540;
    emscripten_get_element_css_size("#canvas", &w, &h);
    return View::createWindow("Lumafield", static_cast<int>(w), static_cast<int>(h), false);
}

}  // namespace

extern "C" {

// One control-protocol command; the answer is one JSON line, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* lumafield_control(const char* line) {
    static std::string answer;
    answer = launched ? runner->control(line ? line : "") : R"({"ok":false,"error":"not started"})";
    return answer.c_str();
}

// The browser's back gesture: the game's back key.
EMSCRIPTEN_KEEPALIVE void lumafield_back() {
    if (launched) runner->back();
}

// The page's tab hidden (0) or shown (1).
EMSCRIPTEN_KEEPALIVE void lumafield_visible(int visible) {
    if (launched) runner->setVisible(visible != 0);
}

// Every asset of the page's language is in /assets: the game goes on past its first scene,
// or starts now if it was waiting.
EMSCRIPTEN_KEEPALIVE void lumafield_files_complete() {
    if (filesComplete || !runner) return;
    filesComplete = true;
    if (launched) {
        runner->arrived();
    } else if (!launchGame()) {
        log("lumafield: the game does not start");
    }
}

// Whether the screen draws from the 2x pictures, which the page then fetches.
EMSCRIPTEN_KEEPALIVE int lumafield_sharp_pictures() {
    View* view = Director::getInstance()->getView();
    return view && view->renderer().pixelsPerUnit() > kSharpPixelsPerUnit ? 1 : 0;
}

// Plays the story by itself from the current scene, as --autoplay does on the desktop; not
// before all of its assets are in.
EMSCRIPTEN_KEEPALIVE int lumafield_autoplay() {
    if (!launched || !filesComplete || !game) return 0;
    auto player = game->createAutoplay();
    if (!player) return 0;
    runner->startAutoplay(std::move(player));
    return 1;
}

// Whether the autoplay is still playing.
EMSCRIPTEN_KEEPALIVE int lumafield_autoplaying() { return runner && runner->autoplaying() ? 1 : 0; }

}  // extern "C"

int main(int argc, char** argv) {
    Clock::instance().useReal();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("lumafield: SDL does not start: %s", SDL_GetError());
        return 1;
    }
    FileUtils::instance().addSearchPath(kAssets);
    FileUtils::instance().setWritablePath(kWritable);
    setUpAudio();

    auto view = createView();
    if (!view) {
        log("lumafield: no canvas to draw on");
        return 1;
    }
    View* screen = view.get();
    Director::getInstance()->setView(std::move(view));

    game = createWebGame(loadHostConfig(), loadPromoBase());
    Application::instance().setDelegate(game.get());
    // Made before the launch, so the `events` command also hands out the first scene's.
    runner = std::make_unique<WebRunner>(*screen);
    if (!askForStartScene(argc, argv)) return 1;
    driven = EM_ASM_INT({ return Module.lumafieldDriven ? 1 : 0; }) != 0;
    EM_ASM({
        if (Module.lumafieldFetchRest) Module.lumafieldFetchRest();
    });
    if (!startsBeforeTheRestArrives()) return 0;  // lumafield_files_complete launches it
    if (!launchGame()) return 1;
    if (!filesComplete) runner->holdForFiles(IntroduceLayer::pageSeconds(0) - kHoldMarginSeconds);
    return 0;
}
