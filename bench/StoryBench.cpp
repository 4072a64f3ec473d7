/*
 * Starts the story benchmarks and gives them shared helpers for setup, counters and scene builds.
 * runStoryBenchmarks first finds a compiled asset tree and publishes its folder in the
 * environment, then lets the library run what is registered. freshStoryGame puts process-wide
 * state (host, audio, clock, director, screen) back to a known start, so it belongs before a
 * benchmark's own scene work.
 */
#include "bench/StoryBench.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimAudio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFlowTable.h"
#include "game/core/Host.h"
#include "game/core/Navigator.h"
#include "game/core/NullHostBackend.h"
#include "testsupport/FreshInstall.h"
#include "testsupport/HeadlessScreen.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// The asset compiler writes VERSION into the tree it builds; the source folder has none.
bool holdsCompiledAssets(const fs::path& buildDir) {
    // With an error code, a missing or unreadable folder counts as no assets instead of throwing.
    std::error_code error;
    return fs::is_regular_file(buildDir / "assets" / "VERSION", error);
}

// The build folder: the one named by LUMAFIELD_BUILD_DIR, or the nearest above this binary
// (bench/story/story_bench sits two folders below it) holding a compiled tree; empty if none.
fs::path findBuildDir(std::string& looked) {
    // A folder named in the environment is final: if it holds no compiled tree, the search above
    // the binary is not tried. The text in looked ends up in the error message.
    if (const char* named = std::getenv("LUMAFIELD_BUILD_DIR")) {
        looked = std::string(named) + " (LUMAFIELD_BUILD_DIR)";
        return holdsCompiledAssets(named) ? fs::path(named) : fs::path();
    }
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // Stops before the root, whose parent is itself and would loop forever. From
    // /b/bench/story/story_bench it tries /b/bench/story, /b/bench and /b.
    for (fs::path dir = self.parent_path(); !error && dir.has_relative_path();
         dir = dir.parent_path()) {
        looked += (looked.empty() ? "" : ", ") + dir.string();
        if (holdsCompiledAssets(dir)) return dir;
    }
    return {};
}

}  // namespace

int runStoryBenchmarks(int argc, char** argv) {
    std::string looked;
    fs::path build = findBuildDir(looked);
    if (build.empty()) {
        std::fprintf(stderr,
                     "%s: no compiled asset tree (assets/VERSION) in %s.\n"
                     "Build the assets first: cmake --build --preset release\n",
                     argv[0], looked.c_str());
        return 2;
    }
    // Overwrites the variable, so later readers in this process see the folder that was checked
    // here.
    setenv("LUMAFIELD_BUILD_DIR", build.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains is a mistake and ends the
    // program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

void freshStoryGame() {
    // A static initializer runs once per process, however many benchmarks call this; the steps
    // after it are repeated on every call.
    static const bool once = [] {
        engine::setStderrLogging(false);
        if (!testsupport::useCompiledAssets()) std::abort();  // checked in main already
        SceneFlowTable::install();
        return true;
    }();
    (void)once;
    testsupport::freshInstall();
    Host::setBackend(std::make_unique<NullHostBackend>());
    engine::AudioEngine::setInstance(std::make_unique<engine::SimAudio>());
    // A fixed virtual start time, so results do not depend on the day or hour of the run.
    engine::Clock::instance().useVirtual(1767268800);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->startAnimation();
    testsupport::useHeadlessScreen(960, 540);
}

// The caller reads allocationCount() just before its loop and passes it as before; frames must not
// be 0. For example, 1,200 allocations over 60 frames give 20.
void countAllocationsPerFrame(benchmark::State& state, uint64_t before, uint64_t frames) {
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames));
}

// Looks at the last frame only, so call it after one has been drawn and while the director has a
// view.
void checkDrawn(benchmark::State& state) {
    int calls = engine::Director::getInstance()->getView()->renderer().drawCallsLastFrame();
    state.counters["draw_calls"] = calls;
    if (calls == 0) state.SkipWithError("the frame drew nothing: are the pictures missing?");
}

void timeSceneBuilds(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        engine::Scene* scene = Navigator::build(name);
        benchmark::DoNotOptimize(scene);
        // Inside the timed loop, so each iteration also pays for releasing what the pool holds,
        // and scenes do not pile up there between iterations.
        engine::AutoreleasePool::instance().drain();
    }
    engine::Director::getInstance()->reset();
}

}  // namespace bench
