#include "engine/platform/PersistentStorage.h"

#include <emscripten/em_asm.h>

namespace engine {

// The page mounts the writable directory on IndexedDB and owns the copying (one copy at a
// time, another queued behind it); a page without that hook has nothing to copy to.
void persistWritableDirectory() {
    EM_ASM({
        if (Module.lumafieldPersist) Module.lumafieldPersist();
    });
}

}  // namespace engine
