// Load and update costs of the largest figure the game is likely to have: 20 bones and ten
// animations with a key every few frames on every bone.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr int kBones = 20;
constexpr int kAnimations = 10;
constexpr int kFigures = 14;

// Builds the description as JSON text. The bones form a binary tree: b1 and b2 hang from b0, and
// b19 from b9, so a parent is listed before its children. Keys at frames 0, 6, ... 48 make 9 per
// bone, or 10 * 20 * 9 = 1800 in all, and their values change from key to key so that there is
// something to interpolate.
std::string bigFigure() {
    nlohmann::json doc{{"version", 1}, {"name", "big"}};
    for (int b = 0; b < kBones; ++b)
        doc["bones"].push_back({{"name", "b" + std::to_string(b)},
                                {"parent", b ? "b" + std::to_string((b - 1) / 2) : ""},
                                {"x", 10},
                                {"y", 12},
                                {"z", b},
                                {"display", "big_" + std::to_string(b) + ".png"}});
    for (int a = 0; a < kAnimations; ++a) {
        nlohmann::json anim{
            {"name", "a" + std::to_string(a)}, {"frameRate", 24}, {"loop", true}, {"duration", 48}};
        for (int b = 0; b < kBones; ++b)
            for (int f = 0; f <= 48; f += 6)
                anim["tracks"]["b" + std::to_string(b)].push_back({{"frame", f},
                                                                   {"rotation", (f % 12) - 6},
                                                                   {"x", f % 5},
                                                                   {"scaleX", 1 + f / 480.0}});
        doc["animations"].push_back(anim);
    }
    return doc.dump();
}

// The text is built before the loop, so only parsing is timed.
void BM_LoadArmatureDescription(benchmark::State& state) {
    std::string text = bigFigure();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::parseArmatureData(text, "big.ExportJson"));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadArmatureDescription)->Unit(benchmark::kMillisecond);

// One iteration advances all 14 figures by a sixtieth of a second, so the reported time is for the
// whole group, not for one figure.
void BM_UpdateFourteenFigures(benchmark::State& state) {
    engine::setStderrLogging(false);  // the figure has no sheet here: only its bones are timed
    // The process id keeps two runs at the same time out of each other's directory.
    auto dir =
        std::filesystem::temp_directory_path() / ("armature-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // manager is asked for it.
    std::ofstream(dir / "big.ExportJson") << bigFigure();
    engine::FileUtils::instance().addSearchPath(dir.string(), true);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("big0.png", "big0.plist",
                                                                    "big.ExportJson");
    std::vector<engine::RefPtr<engine::Armature>> figures;
    for (int i = 0; i < kFigures; ++i) {
        figures.emplace_back(engine::Armature::create("big"));
        // With ten animations for 14 figures, the last four play a0 to a3 again.
        figures.back()->getAnimation()->play("a" + std::to_string(i % kAnimations));
    }
    // The RefPtrs keep the figures alive through this drain, which clears what the setup left in
    // the pool before timing starts.
    engine::AutoreleasePool::instance().drain();
    for (auto _ : state)
        for (auto& figure : figures) figure->update(1.0f / 60);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UpdateFourteenFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
