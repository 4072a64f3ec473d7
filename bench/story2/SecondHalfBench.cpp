// The second half of the story on a headless 960 x 540 screen drawn by the software renderer:
// a whole frame (update and draw) of the fish pond with its stream running, of the river
// puzzle while a plank is dragged, heap allocations per frame, and the build of each scene.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.h"
#include "bench/StoryBench.h"
#include "engine/automation/ControlSession.h"
#include "engine/automation/HeadlessRunner.h"
#include "engine/automation/TraceRecorder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/core/Navigator.h"
#include "host/desktop/game/GameAutoplay.h"

namespace {

constexpr const char* kScenes[] = {"GZRiverLayer", "GZRiverOver", "GZKeyLayer",
                                   "GZKeyOver",    "GZFishStart", "GZTuoFishLayer",
                                   "GZFishOver",   "GZFindgz",    "GZTaskOver"};

void run(const char* scene, double seconds) {
    engine::Director::getInstance()->runWithScene(Navigator::build(scene));
    for (int i = 0; i < seconds * 60; ++i) engine::Director::getInstance()->runFrame(false);
}

// Frames with their update and, with argument 1, drawn as the window would; `step` runs
// before each one.
template <class Step>
void measureFrames(benchmark::State& state, Step step) {
    engine::Director* director = engine::Director::getInstance();
    const bool draw = state.range(0) != 0;
    state.SetLabel(draw ? "update and draw" : "update only");
    for (int i = 0; i < 120; ++i) {  // warm the caches and pools
        step(i);
        director->runFrame(draw);
    }
    uint64_t frames = 0;
    uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        step(static_cast<int>(frames));
        director->runFrame(draw);
        ++frames;
    }
    bench::countAllocationsPerFrame(state, before, frames);
    if (draw) bench::checkDrawn(state);
    director->reset();
}

// Twelve seconds in, about ten fish swim and one more comes every 1.1 s.
void BM_FishPondFrame(benchmark::State& state) {
    bench::freshStoryGame();
    run("GZTuoFishLayer", 12);
    measureFrames(state, [](int) {});
}
BENCHMARK(BM_FishPondFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A plank held by the finger and moved every frame, back and forth over the bridge.
void BM_RiverDragFrame(benchmark::State& state) {
    bench::freshStoryGame();
    run("GZRiverLayer", 2.5);
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, {165, 80});  // the first plank's home
    measureFrames(state, [input](int i) {
        float x = 165 + static_cast<float>(i % 120) * 4;
        input->dispatchTouchMoved(1, {x, 120 + static_cast<float>(i % 30)});
    });
}
BENCHMARK(BM_RiverDragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Building a scene: layout, figures and pictures.
void BM_BuildScene(benchmark::State& state) {
    bench::freshStoryGame();
    const char* name = kScenes[state.range(0)];
    state.SetLabel(name);
    // The first build after a reset loads the scene's pictures; the timed ones find them cached.
    auto began = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Navigator::build(name));
    engine::AutoreleasePool::instance().drain();
    state.counters["first_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    bench::timeSceneBuilds(state, name);
}
BENCHMARK(BM_BuildScene)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// The whole story played by the autoplay, headless, from a fresh install back to the chapter
// board: game seconds per wall-clock second (pictures are drawn only when asked for).
void BM_WholeStoryAutoplay(benchmark::State& state) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        bench::freshStoryGame();
        engine::Director::getInstance()->runWithScene(Navigator::build("IntroduceLayer"));
        engine::HeadlessFrameDriver driver;
        engine::TraceRecorder trace;
        engine::ControlSession session(driver, trace);
        GameAutoplay player;
        nlohmann::json answer;
        double start = engine::Clock::instance().gameTime();
        auto began = std::chrono::steady_clock::now();
        while (session.playStep(player, answer)) {
        }
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        gameSeconds += engine::Clock::instance().gameTime() - start;
        engine::Director::getInstance()->reset();
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_WholeStoryAutoplay)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runStoryBenchmarks(argc, argv); }
