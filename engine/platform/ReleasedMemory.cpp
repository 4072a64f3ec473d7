#include "engine/platform/ReleasedMemory.h"

// Any C library header says which C library this is (the check below needs one first).
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
// Well below a screen-sized picture (960 x 540 x 4 bytes = 2 MB), well above what a frame
// allocates.
constexpr int kLargeBlock = 256 * 1024;
}  // namespace

void returnReleasedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace engine
