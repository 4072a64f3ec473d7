#pragma once

namespace engine {

// Gives the heap's free pages back to the system. A scene's decoded pictures, sheets and
// nodes are freed when it goes, but the C library's allocator keeps what it freed for the
// next allocation; the next scene's pictures rarely fit the holes, so without this the
// resident memory climbs scene after scene. Costs about a millisecond, once per scene.
void returnReleasedMemory();

}  // namespace engine
