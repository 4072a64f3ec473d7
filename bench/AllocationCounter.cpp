/*
 * Sends the binary's global new and delete through malloc and free, adding one to an atomic
 * counter on each request. SDL has a counter of its own, fed by wrappers that call malloc
 * directly, so the two totals don't overlap. Neither count goes down on a free: a caller reads it
 * before and after some work and subtracts.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// The benchmark binary replaces the global allocation functions to count calls, so a frame
// that should not touch the heap can be checked.

#include <SDL_stdinc.h>

namespace {
// Constant-initialised, so allocations made by static constructors before main count too.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> sdlAllocations{0};

void* sdlMalloc(size_t size) {
    sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void* sdlCalloc(size_t count, size_t size) {
    sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(count, size);
}
void* sdlRealloc(void* p, size_t size) {
    sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, size);
}
void sdlFree(void* p) { std::free(p); }

// Larger alignments need aligned_alloc, with the size rounded up to a multiple: 100 bytes at 64
// become (100 + 63) / 64 * 64 = 128. free accepts both kinds of block, so the deletes below need
// not tell them apart.
void* allocate(std::size_t size, std::size_t alignment = 0) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // new must return a non-null pointer even for zero bytes, while malloc(0) may return null and
    // would pass for a failure.
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace bench {
uint64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }
uint64_t sdlAllocationCount() { return sdlAllocations.load(std::memory_order_relaxed); }
void countSdlAllocations() { SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree); }
}  // namespace bench

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocate(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocate(size, std::size_t(a));
}
// The nothrow forms report failure as null, so the bad_alloc from allocate must stop here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
