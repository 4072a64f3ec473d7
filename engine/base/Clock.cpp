/*
 * Keeps a wall clock, real or virtual, and a running total of game time in one shared instance.
 * tick() adds to game time in both modes but moves the wall clock only in virtual mode; now()
 * picks the mode, and nowSeconds() builds on it.
 */
#include "engine/base/Clock.h"

#include <algorithm>
#include <chrono>

namespace engine {

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

void Clock::useVirtual(int64_t startEpochSeconds) {
    virtual_ = true;
    virtualNow_ = static_cast<double>(std::clamp<int64_t>(startEpochSeconds, 0, kLatestEpoch));
}

// Game time carries on unchanged, since only the source of now() switches.
void Clock::useReal() { virtual_ = false; }

void Clock::tick(double seconds) {
    gameTime_ += seconds;
    if (virtual_) virtualNow_ += seconds;
}

int64_t Clock::nowSeconds() const {
    // Converting a double beyond the int64 range is undefined; clamp before.
    return static_cast<int64_t>(std::clamp(now(), 0.0, static_cast<double>(kLatestEpoch)));
}

double Clock::now() const {
    if (virtual_) return virtualNow_;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
