#include "engine/platform/ReleasedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnReleasedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
