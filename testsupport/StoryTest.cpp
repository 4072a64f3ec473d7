/*
 * Reads a scene's trace as a timeline, from two records. The cue checks use script_, filled by a
 * sink of this fixture and holding the scene's first frame; the line, effect and hand-over queries
 * go through events(), the base fixture's capture, which starts afresh after that frame. Both turn
 * event times into frame ends with at(), so the results can be compared with each other and with a
 * cue's time.
 */
#include "testsupport/StoryTest.h"

#include "engine/armature/Armature.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/Navigator.h"

namespace gametest {

namespace {

constexpr double kFrame = 1.0 / 60;

bool matches(const nlohmann::json& e, const Cue& cue) {
    const std::string ev = e.value("ev", "");
    if (ev != cue.ev) return false;
    // Audio events are told apart by "op", scene events by "name"; an event carrying both is
    // judged by its "op".
    if (e.value("op", e.value("name", "")) != cue.what) return false;
    if (!*cue.detail) return true;
    return e.value(ev == "scene" ? "transition" : "file", "") == cue.detail;
}

}  // namespace

void StoryTest::SetUp() {
    GameSceneTest::SetUp();
    sink_ = engine::addTraceSink([this](const nlohmann::json& e) { script_.push_back(e); });
}

void StoryTest::TearDown() {
    // The sink's lambda holds `this`, so it has to be gone before the fixture is destroyed.
    engine::removeTraceSink(sink_);
    GameSceneTest::TearDown();
}

void StoryTest::play(engine::Scene* scene) {
    // Clearing must come before start(), which runs the first frame; the other way round would
    // lose that frame's events.
    script_.clear();
    start(scene);
}

void StoryTest::startNamed(const char* name) {
    built.clear();
    // This second sink lives only during the build. script_ receives the same events, but play()
    // clears them, so they stay out of the timeline.
    int sink = engine::addTraceSink([this](const nlohmann::json& e) { built.push_back(e); });
    engine::Scene* scene = Navigator::build(name);
    engine::removeTraceSink(sink);
    play(scene);
}

void StoryTest::runTo(double t) {
    while (now() + kFrame / 2 < t) frames(1);
}

std::optional<nlohmann::json> StoryTest::find(const Cue& cue, double from) const {
    for (const auto& e : script_)
        if (matches(e, cue) && at(e) >= from - kFrame / 2) return e;
    return std::nullopt;
}

int StoryTest::count(const Cue& cue) const {
    int n = 0;
    for (const auto& e : script_)
        if (matches(e, cue)) ++n;
    return n;
}

// An event reports the start of its frame; the step it belongs to is due at the frame's end.
void StoryTest::expectTimeline(std::initializer_list<Cue> cues) const {
    for (const Cue& cue : cues) {
        SCOPED_TRACE(std::string(cue.what) + " " + cue.detail + " at " + std::to_string(cue.t));
        std::optional<nlohmann::json> e = find(cue);
        // A missing cue ends the whole check here, while a mistimed one below is noted and the
        // later cues are still compared.
        ASSERT_TRUE(e.has_value()) << "never happened";
        EXPECT_NEAR(at(*e), cue.t, kFrame * 1.01);
    }
}

double StoryTest::at(const nlohmann::json& event) const { return since(event) + kFrame; }

double StoryTest::lineAt(const std::string& file) const {
    auto plays = audio("bg_play", file);
    return plays.empty() ? -1 : at(plays.front());
}

double StoryTest::effectAt(const std::string& file) const {
    auto plays = audio("fx_play", file);
    return plays.empty() ? -1 : at(plays.front());
}

double StoryTest::handOverAt() const {
    auto scenes = sceneEvents();
    return scenes.empty() ? -1 : at(scenes.front());
}

std::vector<std::string> StoryTest::handOvers() const {
    std::vector<std::string> out;
    for (const auto& e : sceneEvents())
        out.push_back(e.value("name", "") + "/" + e.value("transition", ""));
    return out;
}

std::vector<nlohmann::json> StoryTest::audio(const std::string& op, const std::string& file) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events("audio"))
        if (e.value("op", "") == op && (file.empty() || e.value("file", "") == file))
            out.push_back(e);
    return out;
}

std::vector<std::string> StoryTest::builtAudio() const {
    std::vector<std::string> out;
    for (const auto& e : built)
        if (e.value("ev", "") == "audio")
            out.push_back(e.value("op", "") + " " + e.value("file", ""));
    return out;
}

int StoryTest::storedCheckpoint() const { return storedSettings().value("gz_task_idx", -1); }

engine::Node* StoryTest::figure(const std::string& armature, engine::Node* from) const {
    if (!from) from = engine::Director::getInstance()->getRunningScene();
    if (!from) return nullptr;
    for (engine::Node* child : from->getChildren()) {
        // A child is tested before its own subtree, and armatures of another name are searched
        // too, so a figure nested inside another is found. The starting node itself is never
        // tested.
        if (dynamic_cast<engine::Armature*>(child) && child->textureName() == armature)
            return child;
        if (engine::Node* found = figure(armature, child)) return found;
    }
    return nullptr;
}

}  // namespace gametest
