#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Autoplay.h"
#include "engine/automation/FrameDriver.h"
#include "engine/math/Vec2.h"

namespace engine {

class TraceRecorder;

// The control protocol: one command line in, one JSON answer out. Bad commands answer
// {"ok":false,"error":...} and change nothing. Between background and foreground, touches and
// keys are dropped (answered with "dropped":true), as on a device. Coordinates are design
// units of the visible area, origin bottom-left.
class ControlSession {
public:
    // No command comes near this; a longer line is a tool gone wrong, answered with an error
    // and dropped without holding it in memory.
    static constexpr size_t kMaxLineBytes = 1024 * 1024;

    ControlSession(FrameDriver& driver, TraceRecorder& trace) : driver_(driver), trace_(trace) {}

    nlohmann::json execute(const std::string& line);
    // Reads the input's lines (each at most kMaxLineBytes), answering each on `out`, until
    // the input ends, a quit or `stop()` says so.
    void serve(std::istream& in, std::ostream& out, const std::function<bool()>& stop);
    // One step of a player: its next command given `answer` (the last one's), run, with
    // `answer` replaced by the result; a failed command is logged. False when it is done.
    bool playStep(Autoplay& player, nlohmann::json& answer);
    bool quitRequested() const { return quit_; }

private:
    nlohmann::json advance(double seconds);
    nlohmann::json frames(int count);
    nlohmann::json touch(const std::string& phase, Vec2 at);
    nlohmann::json tap(Vec2 at);
    nlohmann::json drag(Vec2 from, Vec2 to, double seconds);
    nlohmann::json key(const std::string& name);
    nlohmann::json dump();
    nlohmann::json events();
    nlohmann::json screenshot(const std::string& path);
    nlohmann::json ok();
    nlohmann::json dropped();
    bool inBackground() const;
    void leaveForBackground();

    Vec2 toWorld(Vec2 visible) const;

    FrameDriver& driver_;
    TraceRecorder& trace_;
    bool quit_ = false;
    bool touchDown_ = false;  // the protocol's single touch, id 0
    Vec2 lastTouch_;
};

}  // namespace engine
