#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/GameSceneTest.h"

namespace storytest {

// One expected trace event of a scene's script: at `t` seconds after the scene started, an
// event `ev` whose "op" (audio) or "name" (scene) is `what`, about `file` when one is given.
struct Cue {
    double t;
    const char* ev;
    const char* what;
    const char* file = "";
};

// The story scenes on the headless runner: timelines of cues, ad codes, the stored
// checkpoint and the way home.
class StorySceneTest : public gametest::GameSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // start(), keeping the events of the scene's first frame for the timeline: steps due
    // "at once" happen in it.
    void play(engine::Scene* scene);
    // Runs until `t` seconds after start(), whole frames.
    void runTo(double t);
    // Every cue happened, in the frame that ends at its time.
    void expectTimeline(std::initializer_list<Cue> cues) const;
    // The first event matching the cue, or null.
    std::optional<nlohmann::json> find(const Cue& cue) const;
    // How many events match the cue (its time is not looked at).
    int count(const Cue& cue) const;
    std::vector<int> adCodes() const;
    int storedCheckpoint() const;
    // The figure of the running scene playing `armature`, depth first (nullptr if none).
    engine::Node* figure(const std::string& armature, engine::Node* from = nullptr) const;

private:
    int sink_ = -1;
    std::vector<nlohmann::json> script_;  // every trace event since play(), or since SetUp
};

}  // namespace storytest
