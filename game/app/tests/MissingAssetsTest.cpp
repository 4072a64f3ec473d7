// Every scene the game can start in, played through its script with taps and drags all over,
// on an asset tree that lacks everything or one file: nothing may crash, and each missing
// file is logged, never the same line twice (once, not once a frame).
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/automation/SceneRegistry.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "testsupport/FreshInstall.h"
#include "testsupport/GameSceneTest.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Missing {
    const char* kind;
    const char* file;  // nullptr: the asset folder is empty
};

void PrintTo(const Missing& m, std::ostream* out) { *out << m.kind; }

// One file of every kind the scenes read, each used by at least one scene.
const Missing kOneFile[] = {
    {"Layout", "lumacrew/team_call.json"},            // CallLayer's
    {"Figure", "picLMF/ani/T-Rex/T-Rex.ExportJson"},  // the hero
    {"Sheet", "picLMF/plist/daren.plist"},            // the fish pond's
    {"Picture", "picLMF/item/mushroom_a1.png"},       // the mushroom rows
    {"Sound", "snd/home.mp3"},                        // the home screen's tune
};

// Long enough for every story scene to hand over; a puzzle nobody solves runs to the end.
constexpr double kLongestScript = 90;
constexpr double kTapEvery = 1.5;

class MissingAssetsTest : public gametest::GameSceneTest,
                          public ::testing::WithParamInterface<Missing> {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        if (const char* missing = GetParam().file) {
            fs::copy(testsupport::compiledAssetsDir(), tree_.path(), fs::copy_options::recursive);
            ASSERT_TRUE(fs::remove(tree_.path() / missing)) << missing;
        }
        engine::FileUtils::instance().setSearchPaths({tree_.dir()});
    }

    std::vector<std::string> missingFiles() const {
        if (const char* missing = GetParam().file) return {missing};
        std::vector<std::string> all;
        for (const Missing& m : kOneFile) all.emplace_back(m.file);
        return all;
    }

    // Points over the whole screen but its corners, where the home and music buttons sit.
    static engine::Vec2 spot(int i) {
        return {120 + static_cast<float>(i * 137 % 720), 80 + static_cast<float>(i * 89 % 380)};
    }

    // Runs `name` until it hands over (and the next scene has come in) or its time is up,
    // tapping and dragging between spots.
    void play(const std::string& name) {
        engine::Scene* scene = engine::SceneRegistry::instance().create(name);
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->replaceScene(scene);
        settle();
        for (int i = 0; now() - started_ < kLongestScript && runningName() == name; ++i) {
            if (i % 2) {
                tap(spot(i));
            } else {
                press(spot(i), spot(i + 7));
            }
            advance(kTapEvery);
        }
        settle();
        advance(kTapEvery);
        started_ = now();
    }

    engine::LogCapture logs_;
    double started_ = 0;

private:
    testsupport::TempDir tree_{"lumafield-assets"};
};

TEST_P(MissingAssetsTest, EverySceneRunsAndLogsEachMissingFileOnce) {
    for (const std::string& name : engine::SceneRegistry::instance().names()) {
        SCOPED_TRACE(name);
        play(name);
        ASSERT_FALSE(HasFatalFailure());
    }
    for (const std::string& file : missingFiles()) {
        SCOPED_TRACE(file);
        std::vector<std::string> lines;
        std::copy_if(logs_.lines().begin(), logs_.lines().end(), std::back_inserter(lines),
                     [&](const std::string& line) { return line.find(file) != std::string::npos; });
        EXPECT_FALSE(lines.empty()) << "the missing file is never logged";
        std::sort(lines.begin(), lines.end());
        auto twice = std::adjacent_find(lines.begin(), lines.end());
        EXPECT_EQ(twice, lines.end()) << "logged more than once: " << *twice;
    }
}

std::string kindOf(const ::testing::TestParamInfo<Missing>& m) { return m.param.kind; }

INSTANTIATE_TEST_SUITE_P(EmptyFolder, MissingAssetsTest,
                         ::testing::Values(Missing{"Everything", nullptr}), kindOf);
INSTANTIATE_TEST_SUITE_P(OneFile, MissingAssetsTest, ::testing::ValuesIn(kOneFile), kindOf);

}  // namespace
