#pragma once

namespace engine {

// Gives the heap's free pages back to the system. A scene's decoded pictures, sheets and
// nodes are freed when it goes, but the C library's allocator keeps what it freed for the
// next allocation; the next scene's pictures rarely fit the holes, so without this the
// resident memory climbs scene after scene. Costs about a millisecond, once per scene.
void returnReleasedMemory();

// From now on, large blocks (a picture's pixels, a texture inside a software OpenGL, a decoded
// sound) get mappings of their own, which go back to the system the moment they are freed.
// By default glibc raises that threshold to the largest block freed so far, after which such
// blocks come from the heap and their pages stay with the process until the next trim: the
// decode buffers of every picture made meanwhile, and the pictures a page turn let go.
void returnLargeBlocksWhenFreed();

}  // namespace engine
