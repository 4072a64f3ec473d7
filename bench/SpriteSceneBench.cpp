// Frame cost of a scene of sprites with actions, against the floor: a bare SDL_Renderer loop
// that moves and draws the same sprites with SDL_RenderGeometry on the same renderer.
// Also: a frame of the scene graph alone (update and visit, nothing drawn) must not touch
// the heap once running.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "AllocationCounter.h"
#include "BenchTracks.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using bench::Track;
using Clock = std::chrono::steady_clock;

constexpr engine::Vec2 kSwing{40, 25};  // each sprite moves by this in 1 s and back in 1 s
constexpr float kSpin = 180;             // degrees per second, clockwise
constexpr float kHalf = 32;              // half the side of the 64 x 64 picture
constexpr double kFrame = 1.0 / 60.0;

struct Placement {
    engine::Vec2 position;
    float rotation;
};

std::vector<Placement> placements(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(40, 880), y(40, 480), angle(0, 360);
    std::vector<Placement> result(count);
    for (auto& p : result) p = {{x(random), y(random)}, angle(random)};
    return result;
}

// Per-frame time of the floor, so the scene run that follows can report its ratio.
std::map<std::pair<Track, int>, double> floorSeconds;

engine::Texture* spriteTexture() {
    return engine::Director::getInstance()->getTextureCache()->addImage(bench::spritePicturePath());
}

void rawFloor(benchmark::State& state, Track track, int count) {
    engine::Director::getInstance()->reset();
    engine::View& view = bench::useTrack(track);
    SDL_Renderer* renderer = view.renderer().sdl();
    SDL_Texture* texture = spriteTexture()->sdl();
    std::vector<Placement> start = placements(count);
    std::vector<SDL_Vertex> vertices(4 * count);
    std::vector<int> indices;
    for (int i = 0; i < count; ++i)
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(4 * i + k);
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const float cornerX[4] = {-kHalf, kHalf, kHalf, -kHalf}, cornerY[4] = {-kHalf, -kHalf, kHalf, kHalf};
    double t = 0;
    auto begin = Clock::now();
    for (auto _ : state) {
        t += kFrame;
        double phase = std::fmod(t, 2.0);
        float swing = float(phase < 1 ? phase : 2 - phase);
        for (int i = 0; i < count; ++i) {
            const Placement& p = start[i];
            float cx = p.position.x + kSwing.x * swing, cy = p.position.y + kSwing.y * swing;
            float radians = -(p.rotation + kSpin * float(t)) * float(M_PI) / 180.f;
            float c = std::cos(radians), s = std::sin(radians);
            for (int k = 0; k < 4; ++k) {
                float wx = cx + c * cornerX[k] - s * cornerY[k];
                float wy = cy + s * cornerX[k] + c * cornerY[k];
                // The visible area is 960 x 540 pixels here; pixel y grows downwards.
                vertices[4 * i + k] = {{wx, 540 - wy}, {255, 255, 255, 255}, uv[k]};
            }
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        if (track == Track::OpenGL)
            SDL_RenderPresent(renderer);
        else
            SDL_RenderFlush(renderer);
    }
    double perFrame = std::chrono::duration<double>(Clock::now() - begin).count() /
                      double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    floorSeconds[{track, count}] = perFrame;
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["sprites"] = count;
}

engine::Scene* spriteScene(int count) {
    engine::Texture* texture = spriteTexture();
    engine::Scene* scene = engine::Scene::create();
    for (const Placement& p : placements(count)) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(p.position);
        sprite->setRotation(p.rotation);
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(1, kSwing), engine::MoveBy::create(1, -kSwing)})));
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 2 * kSpin)));
        scene->addChild(sprite);
    }
    return scene;
}

void sceneFrames(benchmark::State& state, Track track, int count) {
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::View& view = bench::useTrack(track);
    director->runWithScene(spriteScene(count));
    director->runFrame(false);  // the scene starts running
    int drawCalls = 0;
    auto begin = Clock::now();
    for (auto _ : state) {
        director->runFrame(true);  // a window presents the frame itself
        if (track == Track::Software) SDL_RenderFlush(view.renderer().sdl());
        drawCalls = view.renderer().drawCallsLastFrame();
    }
    double perFrame = std::chrono::duration<double>(Clock::now() - begin).count() /
                      double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["draw_calls"] = drawCalls;
    state.counters["sprites"] = count;
    auto floor = floorSeconds.find({track, count});
    if (floor != floorSeconds.end() && floor->second > 0) state.counters["x_floor"] = perFrame / floor->second;
    director->reset();
}

// Update and visit as a frame does, with the renderer's output off.
void sceneGraphWithoutDrawing(benchmark::State& state, int count) {
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::View& view = bench::useTrack(Track::Software);
    director->runWithScene(spriteScene(count));
    view.renderer().setOutputEnabled(false);
    // Steady state: every buffer has reached its size.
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const int counts[] = {100, 1000, 5000};
    for (Track track : bench::availableTracks()) {
        for (int count : counts) {
            std::string suffix = std::string(bench::trackName(track)) + "/" + std::to_string(count);
            benchmark::RegisterBenchmark(("Floor/" + suffix).c_str(), rawFloor, track, count)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
            benchmark::RegisterBenchmark(("Scene/" + suffix).c_str(), sceneFrames, track, count)
                ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
        }
    }
    for (int count : counts)
        benchmark::RegisterBenchmark(("SceneGraphNoDraw/" + std::to_string(count)).c_str(),
                                     sceneGraphWithoutDrawing, count)
            ->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    bench::releaseTracks();
    benchmark::Shutdown();
    return 0;
}
