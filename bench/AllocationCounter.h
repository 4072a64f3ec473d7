#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by the process so far (every global operator new of the binary).
uint64_t allocationCount();

}  // namespace bench
