#pragma once

namespace bench {

// The scene build and teardown runs, with and without actions on the sprites.
void registerActionBenchmarks();
// Their table: with actions against without, and 40,000 sprites against 20,000.
void printActionSummary();

}  // namespace bench
