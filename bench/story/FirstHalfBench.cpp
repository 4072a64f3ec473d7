// The first half of the story on a headless 960 x 540 screen drawn by the software renderer:
// a whole frame of the forest walk while the ground scrolls, the walk step by itself, heap
// allocations per frame of each, and the build of each scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimAudio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFlowTable.h"
#include "game/core/Host.h"
#include "game/core/Navigator.h"
#include "game/core/NullHostBackend.h"
#include "game/kit/ArmatureModel.h"
#include "game/scenes/story/GZWalkLayer.h"
#include "testsupport/FreshInstall.h"
#include "testsupport/HeadlessScreen.h"

namespace {

constexpr const char* kScenes[] = {"TaskGongzhu", "GZWalkLayer",  "GZMogu",     "GZTalkBoy",
                                   "CallLayer",   "GZShapeLayer", "GZShapeover"};

// A fresh game on the virtual clock, silent, with a host that answers nothing.
void freshGame() {
    static const bool once = [] {
        engine::setStderrLogging(false);
        testsupport::useCompiledAssets();
        SceneFlowTable::install();
        return true;
    }();
    (void)once;
    testsupport::freshInstall();
    Host::setBackend(std::make_unique<NullHostBackend>());
    engine::AudioEngine::setInstance(std::make_unique<engine::SimAudio>());
    engine::Clock::instance().useVirtual(1767268800);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->startAnimation();
    testsupport::useHeadlessScreen(960, 540);
}

// The forest walk five seconds in, the ground scrolling. The hero walks above the highest
// mushroom, so that no pick-up (a sparkle burst, made new each time) falls in the measure.
WalkSet& walkingForest() {
    freshGame();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(Navigator::build("GZWalkLayer"));
    for (int i = 0; i < 5 * 60; ++i) director->runFrame(false);
    auto* layer = static_cast<GZWalkLayer*>(director->getRunningScene()->getChildren().front());
    WalkSet& walk = layer->walkSet();
    walk.hero()->setPositionY(500);
    walk.aimAt(500);
    return walk;
}

void countAllocations(benchmark::State& state, uint64_t before, uint64_t frames) {
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames));
}

// A whole frame as the window draws it: timers, figures' animation, the walk step, drawing.
void BM_WalkFrame(benchmark::State& state) {
    WalkSet& walk = walkingForest();
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < 120; ++i) director->runFrame(true);  // warm the caches and pools
    uint64_t frames = 0;
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        director->runFrame(true);
        ++frames;
    }
    countAllocations(state, before, frames);
    benchmark::DoNotOptimize(walk.currentPiece());
    director->reset();
}
BENCHMARK(BM_WalkFrame)->Unit(benchmark::kMillisecond);

// The walk step alone: climb, pick-up test, piece switch, scroll. It allocates nothing.
void BM_WalkStep(benchmark::State& state) {
    WalkSet& walk = walkingForest();
    uint64_t frames = 0;
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(walk.step());
        ++frames;
    }
    countAllocations(state, before, frames);
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_WalkStep);

// Building a scene: layout, figures, pictures (cached after the first build).
void BM_BuildScene(benchmark::State& state) {
    freshGame();
    const char* name = kScenes[state.range(0)];
    state.SetLabel(name);
    for (auto _ : state) {
        engine::Scene* scene = Navigator::build(name);
        benchmark::DoNotOptimize(scene);
        engine::AutoreleasePool::instance().drain();
    }
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_BuildScene)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
