// Frame cost of a scene of sprites with actions against the floor, a bare SDL_Renderer loop
// that moves and draws the same sprites with SDL_RenderGeometry on the same renderer, and
// against SFML drawing them (when built with SFML). Every measured frame is finished the same
// way on every track (BenchTracks.h), so no work is left over for the next run.
// Also: 4 x 4 sprites, where the cost per sprite shows rather than the fill; sprites crossing
// the screen's edges, where the renderer clips; heap allocations in a
// steady-state frame; the cost of a screenshot; building and tearing down scenes of tens of
// thousands of sprites with actions (ActionBench.h).
//
// The summary at the end gives engine / bare per track and size. The 4 x 4 runs take turns,
// bare and engine, over several rounds (--small_rounds=N, 5 unless told), and their table
// gives the medians. With --max_ratio=R the program fails (exit status 1) when any ratio is
// above R.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "ActionBench.h"
#include "AllocationCounter.h"
#include "BenchTracks.h"
#include "SpriteWorkload.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#ifdef LUMAFIELD_HAVE_SFML
#include "SfmlTrack.h"
#endif

namespace {

using bench::Placement;
using bench::Track;
using Clock = std::chrono::steady_clock;

constexpr float kEdgeShare = 0.3f;  // of the sprites in the edge-crossing runs
// Frames drawn before measuring, on every track alike: the renderer's first frames set up
// shaders and buffers, and the engine's buffers reach their steady size.
constexpr int kWarmUp = 10;
constexpr double kMinSeconds = 0.5;  // of each measured run

// What was measured, for the summary: the fastest per-frame seconds of each benchmark (by
// its registered name, "Engine/opengl/1000") over its repetitions, as the library reports
// them; the machine is shared, and what other work adds is noise, not cost.
std::map<std::string, double> fastest;
// And every per-frame figure of each, for the medians of the runs that take turns.
std::map<std::string, std::vector<double>> samples;
std::map<std::pair<Track, int>, double> allocationsPerFrame;

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto frame = run.counters.find("ms_per_frame");
            if (run.run_type != Run::RT_Iteration || frame == run.counters.end()) continue;
            auto [at, fresh] = fastest.try_emplace(run.run_name.function_name, frame->second.value);
            if (!fresh) at->second = std::min(at->second, double(frame->second.value));
            samples[run.run_name.function_name].push_back(frame->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double perFrame(benchmark::State& state, Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count() /
           double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void record(benchmark::State& state, int count, double seconds) {
    state.counters["ms_per_frame"] = seconds * 1e3;
    state.counters["sprites"] = count;
}

std::string nameOf(const char* kind, Track track, int count) {
    return std::string(kind) + "/" + bench::trackName(track) + "/" + std::to_string(count);
}

// The 64 x 64 picture, or with `small` the 4 x 4 one.
engine::Texture* spriteTexture(bool small) {
    return engine::Director::getInstance()->getTextureCache()->addImage(
        small ? bench::smallSpritePicturePath() : bench::spritePicturePath());
}

void bareFrames(benchmark::State& state, Track track, int count, float edgeShare, bool small) {
    engine::Director::getInstance()->reset();
    engine::View& view = bench::useTrack(track);
    SDL_Renderer* renderer = view.renderer().sdl();
    SDL_Texture* texture = spriteTexture(small)->sdl();
    const float half = small ? bench::kSmallHalf : bench::kHalf;
    std::vector<Placement> sprites = bench::placements(count, edgeShare);
    std::vector<SDL_Vertex> vertices(4 * count);
    std::vector<int> indices;
    for (int i = 0; i < count; ++i)
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(4 * i + k);
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float x[4], y[4];
    auto frame = [&](double t) {
        for (int i = 0; i < count; ++i) {
            bench::cornersAt(sprites[i], t, x, y, half);
            for (int k = 0; k < 4; ++k)
                vertices[4 * i + k] = {{x[k], y[k]}, {255, 255, 255, 255}, uv[k]};
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        bench::finishFrame(track);
    };
    double t = 0;
    for (int i = 0; i < kWarmUp; ++i) frame(t += bench::kFrame);
    auto begin = Clock::now();
    for (auto _ : state) frame(t += bench::kFrame);
    record(state, count, perFrame(state, begin));
}

engine::Scene* spriteScene(int count, float edgeShare, bool small = false) {
    engine::Texture* texture = spriteTexture(small);
    engine::Scene* scene = engine::Scene::create();
    for (const Placement& p : bench::placements(count, edgeShare)) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(p.position);
        sprite->setRotation(p.rotation);
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(1, bench::kSwing),
                                      engine::MoveBy::create(1, -bench::kSwing)})));
        sprite->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(2, 2 * bench::kSpin)));
        scene->addChild(sprite);
    }
    return scene;
}

// Whole frames of the engine: update, draw, and the same finish as the bare loop.
void engineFrames(benchmark::State& state, Track track, int count, float edgeShare, bool small) {
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::View& view = bench::useTrack(track);
    director->runWithScene(spriteScene(count, edgeShare, small));
    for (int i = 0; i < kWarmUp; ++i) {
        director->runFrame(true);
        bench::finishFrame(track);
    }
    uint64_t before = bench::allocationCount(), sdlBefore = bench::sdlAllocationCount();
    auto begin = Clock::now();
    for (auto _ : state) {
        director->runFrame(true);
        bench::finishFrame(track);
    }
    double seconds = perFrame(state, begin);
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    double allocations = double(bench::allocationCount() - before) / frames;
    state.counters["draw_calls"] = view.renderer().drawCallsLastFrame();
    state.counters["allocs_per_frame"] = allocations;
    state.counters["sdl_allocs_per_frame"] =
        double(bench::sdlAllocationCount() - sdlBefore) / frames;
    record(state, count, seconds);
    if (edgeShare == 0 && !small) allocationsPerFrame[{track, count}] = allocations;
    director->reset();
}

// Update and visit as a frame does, with the renderer's output off.
void sceneGraphWithoutDrawing(benchmark::State& state, int count) {
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::View& view = bench::useTrack(Track::Software);
    director->runWithScene(spriteScene(count, 0));
    view.renderer().setOutputEnabled(false);
    for (int i = 0; i < 120; ++i) {
        director->runFrame(false);
        director->drawScene();
    }
    uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        director->runFrame(false);
        director->drawScene();
    }
    uint64_t allocations = bench::allocationCount() - before;
    view.renderer().setOutputEnabled(true);
    state.counters["allocs_per_frame"] =
        double(allocations) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["sprites"] = count;
    director->reset();
}

// A screenshot of a 1,000-sprite frame: the engine's writer, and SDL_image's at its default
// level for comparison.
void screenshots(benchmark::State& state, bool engineWriter) {
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::View& view = bench::useTrack(Track::Software);
    director->runWithScene(spriteScene(1000, 0));
    for (int i = 0; i < 30; ++i) director->runFrame(true);
    const std::string path =
        (std::filesystem::temp_directory_path() / "lumafield-bench-shot.png").string();
    engine::PixelBuffer pixels;
    view.renderer().readPixels(pixels);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                           pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    for (auto _ : state) {
        if (engineWriter)
            view.renderer().saveScreenshot(path);
        else
            IMG_SavePNG(surface, path.c_str());
    }
    SDL_FreeSurface(surface);
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
    director->reset();
}

#ifdef LUMAFIELD_HAVE_SFML
void sfmlFrames(benchmark::State& state, int count) {
    // SDL's GL renderer keeps its own idea of the current context, and so does SFML: SDL's
    // window goes before SFML draws, and SFML runs last (never interleaved with SDL's runs).
    bench::releaseTracks();
    static bench::SfmlTrack sfml(bench::spritePicturePath());
    std::vector<Placement> sprites = bench::placements(count);
    double t = 0;
    for (int i = 0; i < 30; ++i) sfml.frame(sprites, t += bench::kFrame);
    auto begin = Clock::now();
    for (auto _ : state) sfml.frame(sprites, t += bench::kFrame);
    record(state, count, perFrame(state, begin));
}
#endif

double lookUp(const char* kind, Track track, int count) {
    auto found = fastest.find(nameOf(kind, track, count));
    return found == fastest.end() ? 0 : found->second / 1e3;
}

// The table at the end; returns the largest engine / bare ratio.
double printSummary(const std::vector<Track>& tracks, const int* counts, int n) {
    double worst = 0;
    std::printf("\n%-9s %7s %10s %10s %9s %10s %8s %10s %8s %9s %9s %7s\n", "track", "sprites",
                "bare ms", "engine ms", "eng/bare", "edges ms", "edge/in", "bare edges",
                "edge/bare", "sfml ms", "eng/sfml", "allocs");
    for (Track track : tracks) {
        for (int i = 0; i < n; ++i) {
            int c = counts[i];
            double bare = lookUp("Bare", track, c), eng = lookUp("Engine", track, c);
            double edges = lookUp("EngineEdges", track, c), sfml = lookUp("Sfml", track, c);
            double bareEdges = lookUp("BareEdges", track, c);
            double ratio = bare > 0 ? eng / bare : 0;
            worst = std::max(worst, ratio);
            std::printf(
                "%-9s %7d %10.3f %10.3f %9.3f %10.3f %8.3f %10.3f %8.3f %9.3f %9.3f %7.1f\n",
                bench::trackName(track), c, bare * 1e3, eng * 1e3, ratio, edges * 1e3,
                eng > 0 ? edges / eng : 0, bareEdges * 1e3, bareEdges > 0 ? edges / bareEdges : 0,
                sfml * 1e3, sfml > 0 ? eng / sfml : 0, allocationsPerFrame[{track, c}]);
        }
    }
    return worst;
}

// The median of every run of the benchmark, in milliseconds (0 when it did not run).
double medianOf(const char* kind, Track track, int count) {
    auto found = samples.find(nameOf(kind, track, count));
    if (found == samples.end() || found->second.empty()) return 0;
    std::vector<double> v = found->second;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The 4 x 4 sprites' table: what each sprite costs beyond its pixels, as the medians of the
// runs in which bare and engine took turns. Returns the largest engine / bare ratio.
double printSmallSummary(const std::vector<Track>& tracks, const int* counts, int n) {
    double worst = 0;
    std::printf("\n4 x 4 sprites, medians of the runs taking turns\n%-9s %7s %5s %10s %10s %9s\n",
                "track", "sprites", "runs", "bare ms", "engine ms", "eng/bare");
    for (Track track : tracks)
        for (int i = 0; i < n; ++i) {
            double bare = medianOf("BareSmall", track, counts[i]);
            double eng = medianOf("EngineSmall", track, counts[i]);
            double ratio = bare > 0 ? eng / bare : 0;
            worst = std::max(worst, ratio);
            std::printf("%-9s %7d %5zu %10.3f %10.3f %9.3f\n", bench::trackName(track), counts[i],
                        samples[nameOf("EngineSmall", track, counts[i])].size(), bare, eng, ratio);
        }
    return worst;
}

// Takes --<name>=V out of the arguments (Google Benchmark refuses flags it does not know);
// `otherwise` when it is not there.
double takeFlag(int& argc, char** argv, const char* name, double otherwise) {
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
        double value = std::atof(argv[i] + prefix.size());
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return value;
    }
    return otherwise;
}

void add(const std::string& name, void (*fn)(benchmark::State&, Track, int, float, bool),
         Track track, int count, float edgeShare, bool small = false) {
    benchmark::RegisterBenchmark(name.c_str(), fn, track, count, edgeShare, small)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(kMinSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    bench::countSdlAllocations();
    double maxRatio = takeFlag(argc, argv, "max_ratio", 0);
    const int smallRounds = std::max(1, int(takeFlag(argc, argv, "small_rounds", 5)));
    benchmark::Initialize(&argc, argv);
    const int counts[] = {100, 1000, 5000};
    const int smallCounts[] = {5000, 20000};
    const std::vector<Track> tracks = bench::availableTracks();
    for (Track track : tracks) {
        for (int count : counts) {
            add(nameOf("Bare", track, count), bareFrames, track, count, 0);
            add(nameOf("Engine", track, count), engineFrames, track, count, 0);
            // SDL's software triangles cannot draw sprites across the edge unclipped.
            if (track == Track::OpenGL)
                add(nameOf("BareEdges", track, count), bareFrames, track, count, kEdgeShare);
            add(nameOf("EngineEdges", track, count), engineFrames, track, count, kEdgeShare);
        }
    }
    // Bare and engine take turns, round after round, each going first every other round, so
    // that what the rest of the machine does falls on both alike.
    for (Track track : tracks)
        for (int round = 0; round < smallRounds; ++round)
            for (int count : smallCounts) {
                const bool bareFirst = round % 2 == 0;
                for (bool bare : {bareFirst, !bareFirst})
                    add(nameOf(bare ? "BareSmall" : "EngineSmall", track, count),
                        bare ? bareFrames : engineFrames, track, count, 0, true);
            }
    for (int count : counts)
        benchmark::RegisterBenchmark(("SceneGraphNoDraw/" + std::to_string(count)).c_str(),
                                     sceneGraphWithoutDrawing, count)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    bench::registerActionBenchmarks();
    benchmark::RegisterBenchmark("Screenshot/engine", screenshots, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Screenshot/sdl_image", screenshots, false)
        ->Unit(benchmark::kMillisecond);
#ifdef LUMAFIELD_HAVE_SFML
    std::string why;
    if (bench::SfmlTrack::available(why)) {
        for (int count : counts)
            benchmark::RegisterBenchmark(nameOf("Sfml", Track::OpenGL, count).c_str(), sfmlFrames,
                                         count)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(kMinSeconds);
    } else {
        std::fprintf(stderr, "SFML track skipped: %s\n", why.c_str());
    }
#else
    std::fprintf(stderr, "SFML track skipped: built without SFML (libsfml-dev)\n");
#endif
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::releaseTracks();
    benchmark::Shutdown();
    double worst = printSummary(tracks, counts, int(std::size(counts)));
    worst = std::max(worst, printSmallSummary(tracks, smallCounts, int(std::size(smallCounts))));
    bench::printActionSummary();
    if (maxRatio > 0 && worst > maxRatio) {
        std::printf("engine / bare reached %.3f, above --max_ratio=%.3f\n", worst, maxRatio);
        return 1;
    }
    return 0;
}
