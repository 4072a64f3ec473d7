#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/ReleasedMemory.h"

namespace engine {
namespace {

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Allocates and touches `bytes`, frees them, and says how much of it the process kept.
long keptKbAfterFreeing(size_t bytes) {
    const long before = residentKb();
    auto* block = static_cast<char*>(std::malloc(bytes));
    std::memset(block, 1, bytes);
    std::free(block);
    return residentKb() - before;
}

// After a bigger block was freed, glibc's own rule would serve the next picture-sized block
// from the heap and keep its pages; here every one of them goes back when freed.
TEST(ReleasedMemoryTest, PictureSizedBlocksGoBackWhenFreedEvenAfterABiggerOne) {
#if !defined(__GLIBC__) || !defined(__linux__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator on Linux only";
#endif
    returnLargeBlocksWhenFreed();
    EXPECT_LT(keptKbAfterFreeing(24u << 20), 1024);
    for (size_t mb : {2u, 3u, 8u}) EXPECT_LT(keptKbAfterFreeing(mb << 20), 1024) << mb << " MB";
}

// Small blocks freed below one still in use stay in the heap until they are given back.
TEST(ReleasedMemoryTest, FreedHeapPagesBelowALiveBlockAreGivenBack) {
#if !defined(__GLIBC__) || !defined(__linux__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator on Linux only";
#endif
    constexpr size_t kBlock = 64 * 1024, kBlocks = 320;  // 20 MB in blocks under the threshold
    std::vector<char*> blocks;
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
        std::memset(blocks.back(), 1, kBlock);
    }
    char* top = static_cast<char*>(std::malloc(kBlock));  // holds the heap's end in place
    std::memset(top, 1, kBlock);
    for (char* block : blocks) std::free(block);
    const long held = residentKb();
    returnReleasedMemory();
    EXPECT_GT(held - residentKb(), 15 * 1024);
    std::free(top);
}

}  // namespace
}  // namespace engine
