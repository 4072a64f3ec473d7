// lumafield in a web page: the game on a canvas, its assets preloaded under /assets, its
// writable directory on the page's IndexedDB under /persistent. The page's script (shell.html)
// sizes the canvas, loads the stored files before main runs and calls the hooks below; with
// ?driven in its address, time moves only with the control hook's commands (for tests and
// benchmarks).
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
    answer = runner ? runner->control(line ? line : "") : R"({"ok":false,"error":"not started"})";
    return answer.c_str();
}

// The browser's back gesture: the game's back key.
EMSCRIPTEN_KEEPALIVE void lumafield_back() {
    if (runner) runner->back();
}

// The page's tab hidden (0) or shown (1).
EMSCRIPTEN_KEEPALIVE void lumafield_visible(int visible) {
    if (runner) runner->setVisible(visible != 0);
}

// Plays the story by itself from the current scene, as --autoplay does on the desktop.
EMSCRIPTEN_KEEPALIVE int lumafield_autoplay() {
    if (!runner || !game) return 0;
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
    if (!askForStartScene(argc, argv) || !Application::instance().launch()) return 1;
    runner->start(EM_ASM_INT({ return Module.lumafieldDriven ? 1 : 0; }) != 0);
    EM_ASM({
        if (Module.lumafieldStarted) Module.lumafieldStarted();
    });
    return 0;
}
