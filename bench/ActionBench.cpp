// Building and tearing down a scene of many sprites, each with the two actions the sprite
// tracks give them, against the same sprites without actions: what the action bookkeeping
// adds to a build and a teardown, and how that grows from 20,000 to 40,000 sprites (twice the
// sprites should take about twice the time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <utility>

#include "ActionBench.h"
#include "BenchTracks.h"
#include "SpriteWorkload.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Exactly two sizes, the second twice the first: printActionSummary divides the figures of entry 1
// by those of entry 0.
constexpr int kCounts[] = {20000, 40000};

struct Times {
    double build = 0, teardown = 0;  // fastest seconds seen
};
// Filled by buildsAndTeardowns and read by printActionSummary. A missing key means that run was
// not carried out, for instance because a benchmark filter left it out.
std::map<std::pair<int, bool>, Times> fastest;  // by (sprites, with actions)

double since(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// One build and teardown of `count` sprites on the running scene; returns their seconds.
std::pair<double, double> buildAndTearDown(engine::Scene* scene, int count, bool actions) {
    // Fetched before the clock starts, so writing and loading the picture is not charged to the
    // build.
    engine::Texture* texture =
        engine::Director::getInstance()->getTextureCache()->addImage(spritePicturePath());
    auto begin = Clock::now();
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);
    // Computed inside the timed part for both variants alike. The generator has a fixed seed, so
    // the runs with and without actions place their sprites identically.
    for (const Placement& p : placements(count)) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(p.position);
        layer->addChild(sprite);
        if (!actions) continue;
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(1, kSwing), engine::MoveBy::create(1, -kSwing)})));
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, kSpin)));
    }
    // Drained before the build time is taken, so releasing what the build left in the pool counts
    // as build and does not spill into the teardown.
    engine::AutoreleasePool::instance().drain();
    double build = since(begin);
    begin = Clock::now();
    layer->removeFromParent();  // stops every sprite's actions, then frees them
    engine::AutoreleasePool::instance().drain();
    return {build, since(begin)};
}

// Each iteration hangs its own layer on one otherwise empty scene and takes it off again, so every
// iteration starts from the same state.
void buildsAndTeardowns(benchmark::State& state, int count, bool actions) {
    auto* director = engine::Director::getInstance();
    director->reset();
    useTrack(Track::Software);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->runFrame(false);
    Times& best = fastest[{count, actions}];
    // Starting values far above a real measurement, so the first iteration replaces both. They are
    // set again on each call, so with several repetitions the table shows the last one.
    best = {1e9, 1e9};
    for (auto _ : state) {
        auto [build, teardown] = buildAndTearDown(scene, count, actions);
        best.build = std::min(best.build, build);
        best.teardown = std::min(best.teardown, teardown);
        // The benchmark is registered with manual time, so the library counts only this sum.
        state.SetIterationTime(build + teardown);
    }
    state.counters["build_ms"] = best.build * 1e3;
    state.counters["teardown_ms"] = best.teardown * 1e3;
    director->reset();
}

}  // namespace

void registerActionBenchmarks() {
    for (int count : kCounts)
        for (bool actions : {false, true}) {
            // For 20,000 sprites this gives SceneBuild/plain/20000, then SceneBuild/actions/20000.
            std::string name = std::string("SceneBuild/") + (actions ? "actions/" : "plain/") +
                               std::to_string(count);
            benchmark::RegisterBenchmark(name.c_str(), buildsAndTeardowns, count, actions)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
        }
}

void printActionSummary() {
    if (fastest.empty()) return;
    std::printf("\n%8s %11s %11s %9s %14s %14s %9s\n", "sprites", "build ms", "plain ms",
                "act/plain", "teardown ms", "plain ms", "act/plain");
    for (int count : kCounts) {
        auto with = fastest.find({count, true}), without = fastest.find({count, false});
        // A ratio needs both variants, so a size with only one of them gets no row.
        if (with == fastest.end() || without == fastest.end()) continue;
        const Times& a = with->second;
        const Times& p = without->second;
        std::printf("%8d %11.1f %11.1f %9.2f %14.1f %14.1f %9.2f\n", count, a.build * 1e3,
                    p.build * 1e3, a.build / p.build, a.teardown * 1e3, p.teardown * 1e3,
                    a.teardown / p.teardown);
    }
    // With builds of 0.05 s and 0.10 s this prints x2.00, which is linear growth; a figure near x4
    // would mean quadratic growth.
    auto small = fastest.find({kCounts[0], true}), large = fastest.find({kCounts[1], true});
    if (small != fastest.end() && large != fastest.end())
        std::printf("twice the sprites with actions: build x%.2f, teardown x%.2f\n",
                    large->second.build / small->second.build,
                    large->second.teardown / small->second.teardown);
}

}  // namespace bench
