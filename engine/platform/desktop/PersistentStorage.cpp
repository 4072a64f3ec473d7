#include "engine/platform/PersistentStorage.h"

namespace engine {

// The writer's own fsyncs have put the file on the disk: nothing is left to copy.
void persistWritableDirectory() {}

}  // namespace engine
