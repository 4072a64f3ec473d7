#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/GameSceneTest.h"  // declares engine::Node and engine::Scene

namespace gametest {

// One expected trace event of a scene's script: at `t` seconds after the scene started, an
// event `ev` whose "op" (audio) or "name" (scene) is `what`, and, when `detail` is given,
// whose file (audio) or transition (scene) is `detail`:
//   {2.1, "audio", "bg_play", "snd/gz/river/goon.wav"}   a line starts
//   {4.0, "audio", "fx_play", "snd/right.mp3"}           an effect
//   {19.7, "audio", "bg_stop"}                           the background channel stops
//   {10.4, "scene", "GZKeyLayer", "tile_fade"}           the hand-over
struct Cue {
    double t;
    const char* ev;
    const char* what;
    const char* detail = "";
};

// The story's scenes and puzzles on the headless runner: scenes started by their flow-table
// name, the trace read as the scene's timeline (cues, lines, effects, hand-overs), the
// stored checkpoint and the figures on stage.
class StoryTest : public GameSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // start(), keeping the events of the scene's first frame for the timeline: steps due
    // "at once" happen in it.
    void play(engine::Scene* scene);
    // Builds the scene by its flow-table name and plays it; what its build traced is kept
    // in `built`.
    void startNamed(const char* name);
    // Runs until `t` seconds after start(), whole frames.
    void runTo(double t);

    // Every cue happened, in the frame that ends at its time.
    void expectTimeline(std::initializer_list<Cue> cues) const;
    // The first event matching the cue at or after `from` seconds, or nothing.
    std::optional<nlohmann::json> find(const Cue& cue, double from = 0) const;
    // How many events match the cue (its time is not looked at).
    int count(const Cue& cue) const;

    // The end of the frame an event happened in, in seconds since start(): a 2.0 s timer
    // reads 2.0.
    double at(const nlohmann::json& event) const;
    // When `file` started on the background channel (a spoken line), or -1.
    double lineAt(const std::string& file) const;
    // When `file` was played as an effect, or -1.
    double effectAt(const std::string& file) const;
    // When the first hand-over was asked for, or -1.
    double handOverAt() const;
    // Hand-overs asked for: "name/transition".
    std::vector<std::string> handOvers() const;
    // Audio events since the last clearEvents() of one op (and file, when given).
    std::vector<nlohmann::json> audio(const std::string& op, const std::string& file = "") const;
    // The files the build played, by op ("fx_play", "bg_play", "fx_stop_all" with no file).
    std::vector<std::string> builtAudio() const;

    int storedCheckpoint() const;
    // The figure of the running scene playing `armature`, depth first (nullptr if none).
    engine::Node* figure(const std::string& armature, engine::Node* from = nullptr) const;

    std::vector<nlohmann::json> built;

private:
    int sink_ = -1;
    std::vector<nlohmann::json> script_;  // every trace event since play(), or since SetUp
};

}  // namespace gametest
