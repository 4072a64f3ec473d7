/*
 * Records the trace events a story scene emits and checks them against a timetable of cues. A sink
 * added in SetUp fills script_, play() empties it and starts the scene, and runTo() steps whole
 * frames. find(), count() and expectTimeline() then read what has gathered, so they only see
 * events up to the last frame run.
 */
#include "game/scenes/story/tests/StorySceneTest.h"

#include "engine/armature/Armature.h"
#include "engine/base/Trace.h"
#include "engine/scene/Node.h"

namespace storytest {

namespace {

constexpr double kFrame = 1.0 / 60;

bool matches(const nlohmann::json& e, const Cue& cue) {
    if (e.value("ev", "") != cue.ev) return false;
    // Audio events carry "op" and scene events "name"; a missing field reads as empty text and
    // simply fails to match.
    const std::string what = e.value("op", e.value("name", ""));
    if (what != cue.what) return false;
    return !*cue.file || e.value("file", "") == cue.file;
}

}  // namespace

void StorySceneTest::SetUp() {
    GameSceneTest::SetUp();
    sink_ = engine::addTraceSink([this](const nlohmann::json& e) { script_.push_back(e); });
}

void StorySceneTest::TearDown() {
    // The sink captures this, so it has to go before the fixture does.
    engine::removeTraceSink(sink_);
    GameSceneTest::TearDown();
}

void StorySceneTest::play(engine::Scene* scene) {
    // Events traced while the scene was being built are dropped here, before start() can add the
    // first frame's.
    script_.clear();
    start(scene);
}

void StorySceneTest::runTo(double t) {
    while (now() + kFrame / 2 < t) frames(1);
}

std::optional<nlohmann::json> StorySceneTest::find(const Cue& cue) const {
    for (const auto& e : script_)
        if (matches(e, cue)) return e;
    return std::nullopt;
}

int StorySceneTest::count(const Cue& cue) const {
    int n = 0;
    for (const auto& e : script_)
        if (matches(e, cue)) ++n;
    return n;
}

// An event reports the start of its frame; the step it belongs to is due at the frame's end.
void StorySceneTest::expectTimeline(std::initializer_list<Cue> cues) const {
    for (const Cue& cue : cues) {
        SCOPED_TRACE(std::string(cue.what) + " " + cue.file + " at " + std::to_string(cue.t));
        std::optional<nlohmann::json> e = find(cue);
        ASSERT_TRUE(e.has_value()) << "never happened";
        // One frame of slack either way: a cue at 5.6 accepts an event stamped about 5.567 to 5.6.
        // The extra hundredth absorbs rounding.
        EXPECT_NEAR(since(*e) + kFrame, cue.t, kFrame * 1.01);
    }
}

std::vector<int> StorySceneTest::adCodes() const {
    std::vector<int> codes;
    for (const auto& call : host->callsOf("info")) codes.push_back(std::get<int>(call.args.at(0)));
    return codes;
}

int StorySceneTest::storedCheckpoint() const { return storedSettings().value("gz_task_idx", -1); }

engine::Node* StorySceneTest::figure(const std::string& armature, engine::Node* from) const {
    if (!from) from = runningLayer();
    if (!from) return nullptr;
    for (engine::Node* child : from->getChildren()) {
        // The cast also accepts classes derived from Armature.
        if (dynamic_cast<engine::Armature*>(child) && child->textureName() == armature)
            return child;
        if (engine::Node* found = figure(armature, child)) return found;
    }
    return nullptr;
}

}  // namespace storytest
