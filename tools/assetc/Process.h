#pragma once

#include <string>
#include <vector>

namespace assetc {

// Result of one external program run: its exit status and what it printed.
struct ProcessResult {
    bool started = false;
    int exitCode = -1;
    std::string out;
    std::string err;

    bool ok() const { return started && exitCode == 0; }
};

// Runs argv[0] (looked up on PATH) with the given arguments directly, without a shell, so no
// file name is ever interpreted as shell syntax. Captures stdout and stderr.
ProcessResult runProcess(const std::vector<std::string>& argv);

}  // namespace assetc
