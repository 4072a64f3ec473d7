#pragma once

#include <cstddef>
#include <functional>

namespace assetc {

// Runs body(0..count-1) on up to `jobs` threads; true when every call returned true. Every
// index runs even after a failure, so one build reports all its problems at once.
bool parallelFor(size_t count, int jobs, const std::function<bool(size_t)>& body);

}  // namespace assetc
