/*
 * Starts the shared clock at ordinary, oversized and negative times and checks that readings stay
 * between 0 and Clock::kLatestEpoch, before and after a tick.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/base/Clock.h"

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
protected:
    // The clock is one shared instance, so virtual time left on would leak into later tests.
    void TearDown() override { Clock::instance().useReal(); }
};

// Whatever start a caller asks for, "now" stays a second count every reader can convert.
TEST_F(ClockTest, VirtualStartIsHeldToTheCalendar) {
    Clock& clock = Clock::instance();
    struct Case {
        int64_t asked, held;
    };
    for (Case c : {Case{1700000000, 1700000000},
                   {Clock::kLatestEpoch, Clock::kLatestEpoch},
                   {7000000000000, Clock::kLatestEpoch},
                   {std::numeric_limits<int64_t>::max(), Clock::kLatestEpoch},
                   {-5, 0}}) {
        SCOPED_TRACE(c.asked);
        clock.useVirtual(c.asked);
        EXPECT_EQ(clock.nowSeconds(), c.held);
        clock.tick(10);
        // Asked for -5, the clock holds 0 and reads 10 here.
        EXPECT_EQ(clock.nowSeconds(), std::min(c.held + 10, Clock::kLatestEpoch));
    }
}

}  // namespace
}  // namespace engine
