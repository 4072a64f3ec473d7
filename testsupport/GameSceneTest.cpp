/*
 * Runs a game scene under test with a virtual clock, simulated sound, a headless screen and a host
 * backend that records calls. SetUp puts these in place before start() hands the scene to the
 * director. Input helpers then dispatch touches or keys, mostly running a frame after each so the
 * scene can react, and the queries read the scene tree, the recorded calls and the captured trace.
 * The director, clock, host and audio are shared by the whole process, so each test sets them
 * anew.
 */
#include "testsupport/GameSceneTest.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimAudio.h"
#include "engine/automation/Application.h"
#include "engine/automation/ControlSession.h"
#include "engine/automation/HeadlessRunner.h"
#include "engine/automation/TraceRecorder.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFlowTable.h"
#include "game/core/Host.h"
#include "game/promo/UIDtBtn.h"
#include "testsupport/FreshInstall.h"
#include "testsupport/HeadlessScreen.h"

namespace gametest {
namespace {

// Noon, so the local date is the same in every time zone near the test machine's.
constexpr int64_t kStartEpoch = 1767268800;  // 2026-01-01 12:00 UTC

}  // namespace

// The session uses the driver and the trace, so it is declared last: built after them and
// destroyed before them.
struct GameSceneTest::Control {
    engine::HeadlessFrameDriver driver;
    engine::TraceRecorder trace;
    engine::ControlSession session{driver, trace};
};

// Defined here, where Control is a complete type, because destroying the pointer to it needs that.
GameSceneTest::GameSceneTest() = default;
GameSceneTest::~GameSceneTest() = default;

void GameSceneTest::SetUp() {
    // A failure here leaves SetUp at once, and gtest skips the test body but still runs TearDown.
    ASSERT_TRUE(testsupport::useCompiledAssets()) << "no compiled assets: build the assets target";
    testsupport::freshInstall();
    UIDtBtn::forgetHostValues();
    SceneFlowTable::install();
    engine::Clock::instance().useVirtual(kStartEpoch);

    auto recording = std::make_unique<RecordingHostBackend>();
    // Host takes ownership below; this pointer is only borrowed and must not be used once TearDown
    // replaces the backend.
    host = recording.get();
    Host::setBackend(std::move(recording));
    engine::AudioEngine::setInstance(std::make_unique<engine::SimAudio>());

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->startAnimation();
    useScreen(960);
    capture_.emplace(testsupport::TraceCapture::Logs::Join);
}

void GameSceneTest::TearDown() {
    // A test that stopped in the background must not leave the next one there.
    engine::Application::instance().enterForeground();
    // Reverse order of creation: control_ is made on demand during a test, after capture_.
    control_.reset();
    capture_.reset();
    engine::Director::getInstance()->reset();
    Host::setBackend(nullptr);
}

void GameSceneTest::useScreen(int width, int height) {
    testsupport::useHeadlessScreen(width, height);
}

void GameSceneTest::start(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    // Zero for now() and since(), taken before the first frame. Clearing the capture afterwards
    // leaves out what the scene's entry and that frame recorded.
    startTime_ = engine::Clock::instance().gameTime();
    frames(1);
    capture_->clear();
}

void GameSceneTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->runFrame(false);
}

// Rounds to the nearest frame at 60 a second: 0.26 seconds is 15.6, so 16 frames.
void GameSceneTest::advance(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

void GameSceneTest::settle(double limit) {
    // Reaching the limit is not a failure: a transition still running after, say, 60 frames for a
    // limit of 1 is left as it is.
    for (int i = 0; i < limit * 60 && engine::Director::getInstance()->isInTransition(); ++i)
        frames(1);
    frames(1);
}

double GameSceneTest::now() const { return engine::Clock::instance().gameTime() - startTime_; }

void GameSceneTest::tap(engine::Vec2 world) { press(world, world); }

// Each touch event gets its own frame. Equal points skip the move, so a tap takes two frames and a
// drag three.
void GameSceneTest::press(engine::Vec2 down, engine::Vec2 up) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, down);
    frames(1);
    if (!(down == up)) {
        input->dispatchTouchMoved(1, up);
        frames(1);
    }
    input->dispatchTouchEnded(1, up);
    frames(1);
}

void GameSceneTest::tapNode(engine::Node* node) {
    // On null this leaves only tapNode; the test is marked failed but its next statements still
    // run.
    ASSERT_NE(node, nullptr);
    tap(centreOf(node));
}

// Runs no frame, and uses touch id 9 to stay apart from press(), which uses 1. The touch is ended
// too, so a listener that claims it gets a complete tap and may act on it.
bool GameSceneTest::claims(engine::Vec2 world) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(9, world);
    bool claimed = input->hasActiveTouch(9);
    input->dispatchTouchEnded(9, world);
    return claimed;
}

void GameSceneTest::releaseKey(engine::EventKeyboard::KeyCode code) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchKeyPressed(code);
    input->dispatchKeyReleased(code);
    frames(1);
}

nlohmann::json GameSceneTest::control(const std::string& line) {
    // Kept until TearDown, so a test's commands share one session and one trace.
    if (!control_) control_ = std::make_unique<Control>();
    return control_->session.execute(line);
}

std::string GameSceneTest::controlPoint(engine::Vec2 world) {
    // Control commands count from the visible corner: with the origin at (0, 50), world (100, 80)
    // becomes x 100 and y 30.
    engine::Vec2 at = world - engine::Director::getInstance()->getVisibleOrigin();
    return std::to_string(at.x) + " " + std::to_string(at.y);
}

engine::Node* GameSceneTest::runningLayer() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

std::string GameSceneTest::runningName() const {
    return engine::sceneName(engine::Director::getInstance()->getRunningScene());
}

// Searches depth first, each child before its own subtree and that before the next sibling. The
// starting node's own tag is not tested; a null start means the running scene.
engine::Node* GameSceneTest::findTag(int tag, engine::Node* from) const {
    if (!from) from = engine::Director::getInstance()->getRunningScene();
    if (!from) return nullptr;
    for (engine::Node* child : from->getChildren()) {
        if (child->getTag() == tag) return child;
        if (engine::Node* found = findTag(tag, child)) return found;
    }
    return nullptr;
}

engine::Vec2 GameSceneTest::centreOf(engine::Node* node) {
    engine::Size size = node->getContentSize();
    // The middle in the node's own space, (100, 40) for a 200 by 80 node, then taken through its
    // transforms to world space.
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

std::vector<nlohmann::json> GameSceneTest::events(const std::string& ev) const {
    return capture_->of(ev);
}

double GameSceneTest::since(const nlohmann::json& event) const {
    // On the same scale as now(); an event without a time counts as time 0.
    return event.value("t", 0.0) - startTime_;
}

bool GameSceneTest::logged(const std::string& text) const { return capture_->logged(text); }

nlohmann::json GameSceneTest::storedSettings() const { return testsupport::storedSettings(); }

std::vector<int> GameSceneTest::adCodes() const {
    std::vector<int> codes;
    // Calls without arguments are skipped; a first argument that is not an int makes std::get
    // throw.
    for (const auto& call : host->callsOf("info"))
        if (!call.args.empty()) codes.push_back(std::get<int>(call.args[0]));
    return codes;
}

}  // namespace gametest
