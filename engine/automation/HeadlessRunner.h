#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/automation/FrameDriver.h"

namespace engine {

class Autoplay;
class TraceRecorder;

// Frames as fast as the CPU allows on the virtual clock; draws only for a screenshot.
class HeadlessFrameDriver : public FrameDriver {
public:
    void runFrames(int count) override;
    bool screenshot(const std::string& pngPath) override;
};

// The ways a headless process runs once the game has launched.
class HeadlessRunner {
public:
    explicit HeadlessRunner(TraceRecorder& trace) : trace_(trace) {}

    // Commands from `in`, answers to `out`, until quit or end of input. Returns the exit status.
    int runControl(std::istream& in, std::ostream& out);
    // A fixed span of game time.
    int runSeconds(double seconds);
    // Until the game ends itself (the director is told to end).
    int runUntilEnd();
    // The player's commands until it is done (answers go nowhere but the trace).
    int runAutoplay(Autoplay& player, double maxSeconds);
    // The same `rounds` times in this one process, a new player from `makePlayer` each time,
    // and after each round a log line with the game time and the resident memory, so that a
    // long run shows memory that creeps up. maxSeconds holds per round.
    int runAutoplayRounds(const std::function<std::unique_ptr<Autoplay>()>& makePlayer, int rounds,
                          double maxSeconds);

private:
    void play(Autoplay& player, double maxSeconds);

    TraceRecorder& trace_;
    HeadlessFrameDriver driver_;
};

}  // namespace engine
