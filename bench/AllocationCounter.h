#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by the process so far (every global operator new of the binary).
uint64_t allocationCount();
// From now on SDL's own allocations (malloc, calloc, realloc through SDL) count as well, in
// sdlAllocationCount(). Call first in main, before SDL allocates anything.
void countSdlAllocations();
uint64_t sdlAllocationCount();

}  // namespace bench
