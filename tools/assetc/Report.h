#pragma once

namespace assetc {

// One line to stderr, prefixed "assetc: ". Safe to call from several build threads.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace assetc
