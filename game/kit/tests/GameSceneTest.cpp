/*
 * Gives each scene test a fresh game on a virtual clock, with a recording host, simulated audio
 * and an empty settings file. SetUp resets the shared singletons and attaches two sinks that
 * gather trace events and log lines in one list; TearDown takes them off again. A test calls
 * start() with its scene, which fixes time zero and empties that list, then sends touches or keys
 * and runs frames. Game time moves only through those frames, and the event queries read what they
 * recorded.
 */
#include "game/kit/tests/GameSceneTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimAudio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFlowTable.h"
#include "game/core/GameData.h"
#include "game/core/Host.h"
#include "game/engine-patch/ObfuscatedFiles.h"
#include "game/promo/UIDtBtn.h"

namespace gametest {
namespace {

// Noon, so the local date is the same in every time zone near the test machine's.
constexpr int64_t kStartEpoch = 1767268800;  // 2026-01-01 12:00 UTC

// Made once per process and shared by its tests, which is why SetUp has to delete the settings
// file each time. The path is read back from FileUtils because callers append file names to it
// directly.
const std::string& writableDir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/lumafield-menus-XXXXXX";
        std::string made = mkdtemp(pattern);
        engine::FileUtils::instance().setWritablePath(made);
        return engine::FileUtils::instance().writablePath();
    }();
    return dir;
}

// The static runs its body a single time, so the search path and the file hook are not installed
// again for each test; the assertion on the remembered result does repeat.
void useAssets() {
    static const bool once = [] {
        const char* build = std::getenv("LUMAFIELD_BUILD_DIR");
        std::string assets = std::string(build ? build : ".") + "/assets";
        engine::FileUtils::instance().addSearchPath(assets);
        installObfuscatedFiles();
        return std::filesystem::is_directory(assets);
    }();
    ASSERT_TRUE(once) << "no compiled assets: build the assets target";
}

}  // namespace

void GameSceneTest::SetUp() {
    useAssets();
    writableDir();
    ::unlink((writableDir() + "settings.json").c_str());
    // Has to follow the deletion of the file, or values from the previous test would survive in
    // memory.
    engine::Settings::instance().reload();
    GameData::purge();
    UIDtBtn::forgetHostValues();
    SceneFlowTable::install();
    engine::Clock::instance().useVirtual(kStartEpoch);

    auto recording = std::make_unique<RecordingHostBackend>();
    // The raw pointer is taken before the move gives ownership to Host. It is good until TearDown
    // replaces the backend.
    host = recording.get();
    Host::setBackend(std::move(recording));
    engine::AudioEngine::setInstance(std::make_unique<engine::SimAudio>());

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->startAnimation();
    useScreen(960);
    // Both sinks capture this, so TearDown must remove them before the fixture is destroyed.
    traceSink_ = engine::addTraceSink([this](const nlohmann::json& e) { events_.push_back(e); });
    // Log lines join the trace as the automation's recorder makes them do.
    logSink_ = engine::addLogSink([this](const std::string& line) {
        // Shaped like a trace event with its own time, so events("log") and since() work on log
        // lines as well.
        events_.push_back({{"ev", "log"}, {"text", line}, {"t", engine::Clock::instance().gameTime()}});
    });
}

void GameSceneTest::TearDown() {
    engine::removeTraceSink(traceSink_);
    engine::removeLogSink(logSink_);
    engine::Director::getInstance()->reset();
    Host::setBackend(nullptr);
}

void GameSceneTest::useScreen(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getView()) director->setView(engine::View::createHeadless(width, height));
    director->getView()->setFrameSize(width, height);
    // The height stays at 540 design units and the width follows the frame: a 1136 by 540 frame
    // shows 1136 units across, not 960.
    director->getView()->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::FixedHeight);
}

void GameSceneTest::start(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    // Time zero is taken before the first frame, so that frame counts in now(), while its events
    // are dropped just below.
    startTime_ = engine::Clock::instance().gameTime();
    frames(1);
    events_.clear();
}

void GameSceneTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->runFrame(false);
}

// Adding a half rounds to the nearest frame: 0.45 s gives 27.5, cut to 27. Plain truncation could
// lose a frame when the product falls just under a whole number.
void GameSceneTest::advance(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

// Gives up after limit seconds, so a stuck transition cannot hang the test. The extra frame lets
// the new scene run once on its own.
void GameSceneTest::settle(double limit) {
    for (int i = 0; i < limit * 60 && engine::Director::getInstance()->isInTransition(); ++i) frames(1);
    frames(1);
}

double GameSceneTest::now() const { return engine::Clock::instance().gameTime() - startTime_; }

void GameSceneTest::tap(engine::Vec2 world) { press(world, world); }

void GameSceneTest::press(engine::Vec2 down, engine::Vec2 up) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, down);
    frames(1);
    // A tap has equal points and sends no move, so it takes two frames where a drag takes three.
    if (!(down == up)) {
        input->dispatchTouchMoved(1, up);
        frames(1);
    }
    input->dispatchTouchEnded(1, up);
    frames(1);
}

void GameSceneTest::tapNode(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    tap(centreOf(node));
}

void GameSceneTest::releaseKey(engine::EventKeyboard::KeyCode code) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchKeyPressed(code);
    input->dispatchKeyReleased(code);
    frames(1);
}

engine::Node* GameSceneTest::runningLayer() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

std::string GameSceneTest::runningName() const {
    engine::Node* layer = runningLayer();
    return layer ? layer->typeName() : "";
}

// Searches depth first and tests a child before its descendants, so with duplicate tags the first
// branch wins. The starting node itself is not tested; null means the running scene.
engine::Node* GameSceneTest::findTag(int tag, engine::Node* from) const {
    if (!from) from = engine::Director::getInstance()->getRunningScene();
    if (!from) return nullptr;
    for (engine::Node* child : from->getChildren()) {
        if (child->getTag() == tag) return child;
        if (engine::Node* found = findTag(tag, child)) return found;
    }
    return nullptr;
}

// Works in the node's own space, so its anchor, scale and parents are accounted for by the
// conversion.
engine::Vec2 GameSceneTest::centreOf(engine::Node* node) {
    engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

std::vector<nlohmann::json> GameSceneTest::events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events_)
        if (e.value("ev", "") == ev) out.push_back(e);
    return out;
}

double GameSceneTest::since(const nlohmann::json& event) const { return event.value("t", 0.0) - startTime_; }

bool GameSceneTest::logged(const std::string& text) const {
    for (const auto& e : events("log"))
        if (e.value("text", "").find(text) != std::string::npos) return true;
    return false;
}

nlohmann::json GameSceneTest::storedSettings() const {
    std::ifstream in(writableDir() + "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions turns a missing or broken file into a discarded value, which the
    // caller can test for.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

}  // namespace gametest
