/*
 * Worker threads claim indices from a shared atomic counter until none are left, so a slow item
 * does not hold up the others; the call returns after the threads have joined.
 */
#include "tools/assetc/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace assetc {

bool parallelFor(size_t count, int jobs, const std::function<bool(size_t)>& body) {
    std::atomic<size_t> next{0};
    std::atomic<bool> allOk{true};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) {
            if (!body(i)) allOk = false;
        }
    };
    size_t threads = std::min(count, static_cast<size_t>(std::max(jobs, 1)));
    // One job or item runs on the calling thread.
    if (threads <= 1) {
        worker();
        return allOk;
    }
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    return allOk;
}

}  // namespace assetc
