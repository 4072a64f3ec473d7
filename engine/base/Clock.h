#pragma once

#include <cstdint>

namespace engine {

// The wall clock everything asks for "now" (random seeds, today's date). In a window it is
// the real time; in headless runs it is virtual: it starts at a fixed epoch (or the real time
// at start-up) and moves only with game time.
class Clock {
public:
    // The last second of the year 9999 (UTC): dates stay four-digit years and every
    // conversion of "now" to whole seconds or calendar fields stays in range.
    static constexpr int64_t kLatestEpoch = 253402300799;

    static Clock& instance();

    // Virtual mode: now() = startEpoch + game time advanced so far. The start is held to
    // 0 .. kLatestEpoch.
    void useVirtual(int64_t startEpochSeconds);
    void useReal();
    bool isVirtual() const { return virtual_; }

    // One frame's worth of game time; virtual now moves with it.
    void tick(double seconds);

    // Seconds since 1970 (UTC), with fractions.
    double now() const;
    // Held to 0 .. kLatestEpoch, however long a virtual run goes on.
    int64_t nowSeconds() const;

    // Game time: seconds of frames run since start (virtual or real alike).
    double gameTime() const { return gameTime_; }

private:
    bool virtual_ = false;
    double virtualNow_ = 0;
    double gameTime_ = 0;
};

}  // namespace engine
