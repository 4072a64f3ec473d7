#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

void Clock::useVirtual(int64_t startEpochSeconds) {
    virtual_ = true;
    virtualNow_ = static_cast<double>(startEpochSeconds);
}

void Clock::useReal() { virtual_ = false; }

void Clock::tick(double seconds) {
    gameTime_ += seconds;
    if (virtual_) virtualNow_ += seconds;
}

double Clock::now() const {
    if (virtual_) return virtualNow_;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
