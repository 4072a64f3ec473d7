#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// The story benchmarks' main: finds the build's compiled asset tree (LUMAFIELD_BUILD_DIR when
// set, else the nearest folder above the binary that holds one) and refuses to run without
// it, since the source tree has no compiled pictures and every frame would time nothing.
int runStoryBenchmarks(int argc, char** argv);

// A fresh game on the virtual clock, silent, with a host that answers nothing, on a headless
// 960 x 540 screen drawn by the software renderer.
void freshStoryGame();
// The allocs/frame counter: heap allocations since `before` over `frames` frames.
void countAllocationsPerFrame(benchmark::State& state, uint64_t before, uint64_t frames);
// Times the builds of scene `name` (layout, figures, pictures), each one's garbage drained,
// then resets the director.
void timeSceneBuilds(benchmark::State& state, const char* name);
// Reports the drawing calls of the last frame, and fails the run when a drawn frame made
// none (a scene without its pictures draws nothing and would look fast).
void checkDrawn(benchmark::State& state);

}  // namespace bench
