// Every scene that --scene starts, drawn by the game with SDL's software renderer (what every
// headless test and tool looks at) and with its OpenGL renderer (what a player's window
// shows), at three screen shapes: the pictures must match. OpenGL needs a display; locally
// the test skips without one, CI runs it under xvfb-run and insists.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/automation/SceneRegistry.h"
#include "engine/render/PngWriter.h"
#include "engine/render/tests/PictureDifference.h"
#include "game/app/SceneFlowTable.h"
#include "testsupport/TempDir.h"

namespace {

using engine::PixelBuffer;
using testsupport::TempDir;

constexpr const char* kSizes[] = {"960x540", "1024x768", "2400x1080"};
constexpr double kMoments[] = {0.5, 2.5};     // seconds into the scene, each after the last
constexpr const char* kClock = "1767268800";  // the same day for both runs

std::vector<std::string> sceneNames() {
    SceneFlowTable::install();
    return engine::SceneRegistry::instance().names();
}

std::string buildDir() { return std::getenv("LUMAFIELD_BUILD_DIR"); }
std::string binary() { return buildDir() + "/lumafield"; }

// The OpenGL run must see the display; the test environment points SDL at its dummy driver.
std::string command(const std::string& renderer, const std::string& args) {
    return std::string(renderer == "opengl" ? "env -u SDL_VIDEODRIVER " : "") + "'" + binary() +
           "' --headless --renderer " + renderer + " " + args;
}

bool openGLAvailable() {
    static const bool available =
        std::system((command("opengl", "--seconds 0") + " 2>/dev/null").c_str()) == 0;
    return available;
}

// One run of the game on one backend from a fresh data folder, a screenshot at each moment.
bool capture(const std::string& scene, const std::string& size, const std::string& renderer,
             const TempDir& folder) {
    const std::string data = folder.file("data-" + renderer);
    const std::string args = "--control --scene " + scene + " --window " + size + " --clock " +
                             kClock + " --data-dir '" + data + "' >'" +
                             folder.file("answers-" + renderer) + "' 2>'" +
                             folder.file("log-" + renderer) + "'";
    FILE* game = popen(command(renderer, args).c_str(), "w");
    if (!game) return false;
    for (size_t m = 0; m < std::size(kMoments); ++m) {
        double step = kMoments[m] - (m ? kMoments[m - 1] : 0);
        std::fprintf(game, "advance %g\nscreenshot %s\n", step,
                     folder.file(renderer + "-" + std::to_string(m) + ".png").c_str());
    }
    std::fputs("quit\n", game);
    return pclose(game) == 0;
}

// A failure keeps both pictures and their difference in the build tree, to look at.
std::string keep(const std::string& name, const PixelBuffer& software, const PixelBuffer& openGL) {
    const std::filesystem::path dir = std::filesystem::path(buildDir()) / "parity-failures";
    std::filesystem::create_directories(dir);
    std::string error;
    engine::writeFastPng((dir / (name + "-software.png")).string(), software, error);
    engine::writeFastPng((dir / (name + "-opengl.png")).string(), openGL, error);
    engine::writeFastPng((dir / (name + "-difference.png")).string(),
                         engine::test::differencePicture(software, openGL), error);
    return "; pictures in " + (dir / name).string() + "-*.png";
}

class SceneParity : public testing::TestWithParam<std::string> {};

TEST_P(SceneParity, SoftwareAndOpenGLDrawTheSamePictures) {
    if (!openGLAvailable()) {
        if (std::getenv("LUMAFIELD_REQUIRE_OPENGL")) FAIL() << "no OpenGL renderer to compare with";
        GTEST_SKIP() << "no OpenGL display here (run under xvfb-run)";
    }
    const std::string& scene = GetParam();
    for (const char* size : kSizes) {
        SCOPED_TRACE(testing::Message() << scene << " at " << size);
        TempDir folder("lumafield-parity");
        ASSERT_TRUE(capture(scene, size, "software", folder)) << folder.file("log-software");
        ASSERT_TRUE(capture(scene, size, "opengl", folder)) << folder.file("log-opengl");
        for (size_t m = 0; m < std::size(kMoments); ++m) {
            const std::string shot = std::to_string(m) + ".png";
            PixelBuffer software, openGL;
            ASSERT_TRUE(engine::test::loadPicture(folder.file("software-" + shot), software));
            ASSERT_TRUE(engine::test::loadPicture(folder.file("opengl-" + shot), openGL));
            engine::test::PictureDifference d = engine::test::comparePictures(
                software, openGL, engine::test::reachForHeight(software.height));
            if (!d.withinTolerance())
                ADD_FAILURE() << "at " << kMoments[m] << " s: " << d.describe()
                              << keep(scene + "-" + size + "-" + std::to_string(m), software,
                                      openGL);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneParity, testing::ValuesIn(sceneNames()),
                         [](const testing::TestParamInfo<std::string>& scene) {
                             return scene.param;
                         });

}  // namespace
