#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace resources {

class ChildProcess;

// Called for every trace event with the game's resident kB at that moment; a null event is
// a sample between events.
using TraceSample = std::function<void(const nlohmann::json& event, long kb)>;

// Headless runs are far faster than the tool could follow, so the game (started `stopped`)
// is held under ptrace at each write to its trace: the figure is the one at that very event.
// Until the game ends; the exit status (ChildProcess::kNoPtrace where ptrace is not allowed)
// and the peak resident kB.
int watchTraceExactly(ChildProcess& game, const TraceSample& sample, long& peakKb);
// Whether this machine's registers are known here (x86-64) to see the trace writes.
bool exactSamplingAvailable();

// Real-time runs: a sample as each event arrives and every 50 ms between events.
int watchTraceLive(ChildProcess& game, const TraceSample& sample, long& peakKb);

}  // namespace resources
