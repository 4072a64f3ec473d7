#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input/EventKeyboard.h"
#include "engine/math/Vec2.h"
#include "testsupport/RecordingHostBackend.h"
#include "testsupport/TraceCapture.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace gametest {

// A fresh install on a headless 960 x 540 screen (or another width): the compiled asset
// tree, an empty writable directory, the silent audio on game time, a recording host and
// the trace collected. Time moves only through frames().
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest();
    ~GameSceneTest() override;
    void SetUp() override;
    void TearDown() override;

    // A screen of another width at the same height (1136 wide, 720 for 4:3).
    void useScreen(int width, int height = 540);
    // Runs the scene and the frame that makes it enter. Game time counts from the start of
    // that frame; the collected events start afresh after it.
    void start(engine::Scene* scene);

    void frames(int n);
    // Whole frames for `seconds` of game time.
    void advance(double seconds);
    // Until no transition runs (at most `limit` seconds).
    void settle(double limit = 2);
    // Game seconds since start().
    double now() const;

    // Touch down, one frame, touch up (at the same or another point).
    void tap(engine::Vec2 world);
    void press(engine::Vec2 down, engine::Vec2 up);
    void tapNode(engine::Node* node);
    // Whether a touch beginning at `world` is claimed by a listener; it ends at once, with no
    // frame between.
    bool claims(engine::Vec2 world);
    void releaseKey(engine::EventKeyboard::KeyCode code);
    // One line of the control protocol, answered as the automation sees it: its touch
    // (down, move, up) in visible-area units, background and foreground. One session lasts
    // the test, so a touch put down stays down across lines.
    nlohmann::json control(const std::string& line);
    // "X Y" of a world point as control lines take it.
    static std::string controlPoint(engine::Vec2 world);

    // The class of the running scene's first child, as the trace names scenes.
    std::string runningName() const;
    engine::Node* runningLayer() const;
    // Depth-first by tag below `from` (the running scene by default).
    engine::Node* findTag(int tag, engine::Node* from = nullptr) const;
    static engine::Vec2 centreOf(engine::Node* node);

    std::vector<nlohmann::json> events(const std::string& ev) const;
    std::vector<nlohmann::json> sceneEvents() const { return events("scene"); }
    // "t" of an event made relative to start(). Events carry the time at the start of
    // their frame, so a 7.5 s timer reports 7.5 - 1/60: it fires in the frame that ends at 7.5.
    double since(const nlohmann::json& event) const;
    bool logged(const std::string& text) const;
    void clearEvents() { capture_->clear(); }

    // The settings file on disk.
    nlohmann::json storedSettings() const;
    // The ad codes the game sent the host (its "info" calls), in order.
    std::vector<int> adCodes() const;

    RecordingHostBackend* host = nullptr;  // owned by Host

private:
    struct Control;

    double startTime_ = 0;
    std::optional<testsupport::TraceCapture> capture_;
    std::unique_ptr<Control> control_;
};

}  // namespace gametest
