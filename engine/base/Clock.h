#pragma once

#include <cstdint>

namespace engine {

// The wall clock everything asks for "now" (random seeds, today's date). In a window it is
// the real time; in headless runs it is virtual: it starts at a fixed epoch (or the real time
// at start-up) and moves only with game time.
class Clock {
public:
    static Clock& instance();

    // Virtual mode: now() = startEpoch + game time advanced so far.
    void useVirtual(int64_t startEpochSeconds);
    void useReal();
    bool isVirtual() const { return virtual_; }

    // One frame's worth of game time; virtual now moves with it.
    void tick(double seconds);

    // Seconds since 1970 (UTC), with fractions.
    double now() const;
    int64_t nowSeconds() const { return static_cast<int64_t>(now()); }

    // Game time: seconds of frames run since start (virtual or real alike).
    double gameTime() const { return gameTime_; }

private:
    bool virtual_ = false;
    double virtualNow_ = 0;
    double gameTime_ = 0;
};

}  // namespace engine
