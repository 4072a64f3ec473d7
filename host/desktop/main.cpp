// lumafield: the desktop host. A resizable window in real time, or headless on a virtual
// clock (optionally driven over stdin by the control protocol).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

#include <SDL.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudio.h"
#include "engine/automation/AppDelegate.h"
#include "engine/automation/Application.h"
#include "engine/automation/HeadlessRunner.h"
#include "engine/automation/SceneRegistry.h"
#include "engine/automation/TraceRecorder.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ReleasedMemory.h"
#include "engine/platform/Settings.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "host/desktop/AnswerStream.h"
#include "host/desktop/AssetTree.h"
#include "host/desktop/DataFolder.h"
#include "host/desktop/FrameTimeLog.h"
#include "host/desktop/GameEntry.h"
#include "host/desktop/HostConfig.h"
#include "host/desktop/HostOptions.h"
#include "host/desktop/WindowIdentity.h"
#include "host/desktop/WindowRunner.h"

using namespace engine;

namespace {

// Exit status for a command line that does not parse or a host config file that does not load;
// start-up failures inside runHost give 1 instead.
constexpr int kUsageError = 2;
// The per-user data directory is named after these, unless --data-dir says otherwise.
constexpr const char* kOrganisation = "quillfen";
constexpr const char* kApplication = "lumafield";

// Headless time is virtual so runs repeat exactly; the window keeps real time unless a
// start is fixed.
void setUpClock(const HostOptions& o) {
    if (o.headless || o.clockEpoch) {
        // A headless run without a fixed start begins at the current wall time, so its date still
        // changes from run to run; a clock epoch pins that too.
        Clock::instance().useVirtual(
            o.clockEpoch.value_or(static_cast<int64_t>(std::time(nullptr))));
    } else {
        Clock::instance().useReal();
    }
}

std::string binaryDir() {
    // SDL allocates this string and may return null, hence the fallback to the current folder;
    // SDL_free accepts null. The call works before SDL_Init, which the version branch in main
    // relies on.
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir;
}

// The folder progress is kept in: --data-dir, else the XDG data folder. "" when there is
// none, and then the game must not start writing wherever it happens to be.
std::string dataFolder(const HostOptions& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    return defaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), kOrganisation,
                             kApplication);
}

void setUpFiles(const HostOptions& o, const std::string& data) {
    std::string assets = findAssetTree(o.assetsDir, binaryDir());
    if (!std::filesystem::is_directory(assets))
        log("lumafield: no asset folder at %s", assets.c_str());
    FileUtils::instance().addSearchPath(assets);

    FileUtils::instance().setApplicationNames(kOrganisation, kApplication);
    FileUtils::instance().setWritablePath(data);
}

void setUpAudio(const HostOptions& o) {
    if (o.headless) return;  // the default engine is the silent one on game time
    if (auto mixer = MixerAudio::create()) {
        AudioEngine::setInstance(std::move(mixer));
        // The sounds a gone scene played go with it, as its pictures do.
        Director::getInstance()->addSceneGoneHook(
            [](double keepSince) { AudioEngine::instance().releaseEffectsUnusedSince(keepSince); });
    } else {
        log("lumafield: no sound device; sounds are timed but silent");
    }
}

std::unique_ptr<View> createView(const HostOptions& o) {
    if (o.headless) return View::createHeadless(o.width, o.height, o.renderer);
    auto view = View::createWindow("Lumafield", o.width, o.height, o.fullscreen);
    if (view) setWindowIcon(view->window());
    return view;
}

// The game builds the named scene as its first, in place of its own.
bool askForStartScene(const std::string& name) {
    if (!SceneRegistry::instance().has(name)) {
        // The one-line list is what the tools read; the titled list is for people.
        std::string known;
        for (const auto& n : SceneRegistry::instance().names()) known += " " + n;
        std::fprintf(stderr, "lumafield: no scene named %s; known:%s\n", name.c_str(),
                     known.c_str());
        for (const auto& n : SceneRegistry::instance().names())
            std::fprintf(stderr, "  %-15s %s\n", n.c_str(),
                         SceneRegistry::instance().title(n).c_str());
        return false;
    }
    SceneRegistry::instance().setStartScene(name);
    return true;
}

// Picks one way to run, first match first: control protocol, several autoplay rounds, one
// autoplay, then a plain run. The runner's result becomes the exit status of the process.
int runHeadless(const HostOptions& o, AppDelegate& game, TraceRecorder& trace) {
    HeadlessRunner runner(trace);
    if (o.control) {
        AnswerStream answers;
        return runner.runControl(std::cin, answers.stream());
    }
    if (o.autoplay && o.rounds > 1) {
        // Several rounds get a factory in place of a player, so the runner can ask for a new one;
        // the captured game outlives the call.
        return runner.runAutoplayRounds([&game] { return game.createAutoplay(); }, o.rounds,
                                        o.seconds.value_or(0));
    }
    if (o.autoplay) {
        // A game may return no player; the run then falls through to the plain one below.
        if (auto player = game.createAutoplay())
            return runner.runAutoplay(*player, o.seconds.value_or(0));
        log("lumafield: this game has no autoplay; running without input");
    }
    // Here an explicit 0 differs from no value: a stored 0 calls runSeconds(0), an empty option
    // runs until the end. The autoplay calls above pass 0 in both cases.
    return o.seconds ? runner.runSeconds(*o.seconds) : runner.runUntilEnd();
}

int runWindow(const HostOptions& o, AppDelegate& game, TraceRecorder& trace, View& view) {
    WindowRunner runner(view);
    FrameTimeLog frameTimes;
    if (!o.frameTimesPath.empty()) {
        if (!frameTimes.open(o.frameTimesPath)) return 1;
        runner.logFrameTimes(&frameTimes);
    }
    if (o.autoplay) {
        if (auto player = game.createAutoplay())
            return runner.runAutoplay(*player, trace, o.seconds.value_or(0));
        log("lumafield: this game has no autoplay");
    }
    return runner.run(o.seconds.value_or(0));
}

int runHost(const HostOptions& o, const HostConfig& config, const std::string& data) {
    returnLargeBlocksWhenFreed();
    setUpClock(o);
    TraceRecorder trace;
    // Only a tool on the control protocol or an autoplay player can ask for the events.
    trace.keepEvents(o.control || o.autoplay);
    if (!o.tracePath.empty() && !trace.openFile(o.tracePath)) return 1;
    if (!o.headless) nameGameForDesktop();
    if (SDL_Init(o.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("lumafield: SDL does not start: %s", SDL_GetError());
        return 1;
    }
    setUpFiles(o, data);
    setUpAudio(o);

    auto view = createView(o);
    if (!view) {
        log("lumafield: no %s", o.headless ? "off-screen frame" : "window");
        return 1;
    }
    View* screen = view.get();
    Director::getInstance()->setView(std::move(view));

    std::unique_ptr<AppDelegate> game = createAppDelegate(HostContext{o, config});
    Application::instance().setDelegate(game.get());
    int status = 1;
    if ((o.scene.empty() || askForStartScene(o.scene)) && Application::instance().launch()) {
        status = o.headless ? runHeadless(o, *game, trace) : runWindow(o, *game, trace, *screen);
    }

    // A save that failed during play (a full disk) gets a last try.
    Settings::flushOpenInstance();
    // Scenes and sounds go before the renderer and SDL they use.
    Director::getInstance()->reset();
    Application::instance().reset();
    AudioEngine::setInstance(nullptr);
    Director::getInstance()->setView(nullptr);
    SDL_Quit();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "lumafield: %s\n\n%s", error.c_str(), hostUsage().c_str());
        return kUsageError;
    }
    if (options.help) {
        std::fputs(hostUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::string tree = findAssetTree(options.assetsDir, binaryDir());
        std::printf("lumafield %s\nassets %s at %s\n", LUMAFIELD_VERSION,
                    assetTreeVersion(tree).c_str(), tree.c_str());
        return 0;
    }
    HostConfig config;
    if (!options.hostConfigPath.empty() &&
        !HostConfig::load(options.hostConfigPath, config, error)) {
        std::fprintf(stderr, "lumafield: %s\n", error.c_str());
        return kUsageError;
    }
    std::string data = dataFolder(options);
    if (data.empty()) {
        std::fprintf(stderr,
                     "lumafield: no folder to keep progress in: HOME is not an absolute path "
                     "and XDG_DATA_HOME is unset or relative; name one with --data-dir DIR\n");
        return kUsageError;
    }
    return runHost(options, config, data);
}
