#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// A fresh game on the virtual clock, silent, with a host that answers nothing, on a headless
// 960 x 540 screen drawn by the software renderer.
void freshStoryGame();
// The allocs/frame counter: heap allocations since `before` over `frames` frames.
void countAllocationsPerFrame(benchmark::State& state, uint64_t before, uint64_t frames);
// Times the builds of scene `name` (layout, figures, pictures), each one's garbage drained,
// then resets the director.
void timeSceneBuilds(benchmark::State& state, const char* name);

}  // namespace bench
