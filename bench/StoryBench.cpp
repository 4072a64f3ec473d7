/*
 * Shared setup and measuring helpers for benchmarks that run the real game. Process-wide setup
 * happens once, while the install, host, audio, clock and director are renewed on each call, so
 * one benchmark's state doesn't carry into the next.
 */
#include "bench/StoryBench.h"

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
#include "testsupport/FreshInstall.h"
#include "testsupport/HeadlessScreen.h"

namespace bench {

void freshStoryGame() {
    // A static initialiser runs once per process, however many benchmarks call this.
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

// `before` is an allocationCount() reading taken ahead of the frames, and `frames` must not be 0.
// 90 allocations over 60 frames give 1.5.
void countAllocationsPerFrame(benchmark::State& state, uint64_t before, uint64_t frames) {
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames));
}

void timeSceneBuilds(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        engine::Scene* scene = Navigator::build(name);
        benchmark::DoNotOptimize(scene);
        // Drained inside the loop, so releasing the garbage is part of the measured time and
        // doesn't pile up over the iterations.
        engine::AutoreleasePool::instance().drain();
    }
    engine::Director::getInstance()->reset();
}

}  // namespace bench
