// The first half of the story on a headless 960 x 540 screen drawn by the software renderer:
// a whole frame of the forest walk while the ground scrolls, the walk step by itself, heap
// allocations per frame of each, and the build of each scene.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/StoryBench.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/Navigator.h"
#include "game/kit/ArmatureModel.h"
#include "game/scenes/story/GZWalkLayer.h"

namespace {

constexpr const char* kScenes[] = {"TaskGongzhu", "GZWalkLayer",  "GZMogu",     "GZTalkBoy",
                                   "CallLayer",   "GZShapeLayer", "GZShapeover"};

// The forest walk five seconds in, the ground scrolling. The hero walks above the highest
// mushroom, so that no pick-up (a sparkle burst, made new each time) falls in the measure.
WalkSet& walkingForest() {
    bench::freshStoryGame();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(Navigator::build("GZWalkLayer"));
    for (int i = 0; i < 5 * 60; ++i) director->runFrame(false);
    auto* layer = static_cast<GZWalkLayer*>(director->getRunningScene()->getChildren().front());
    WalkSet& walk = layer->walkSet();
    walk.hero()->setPositionY(500);
    walk.aimAt(500);
    return walk;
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
    bench::countAllocationsPerFrame(state, before, frames);
    bench::checkDrawn(state);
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
    bench::countAllocationsPerFrame(state, before, frames);
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_WalkStep);

// Building a scene: layout, figures, pictures (cached after the first build).
void BM_BuildScene(benchmark::State& state) {
    bench::freshStoryGame();
    const char* name = kScenes[state.range(0)];
    state.SetLabel(name);
    bench::timeSceneBuilds(state, name);
}
BENCHMARK(BM_BuildScene)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runStoryBenchmarks(argc, argv); }
