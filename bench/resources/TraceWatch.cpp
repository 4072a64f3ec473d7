#include "bench/resources/TraceWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "bench/resources/ChildProcess.h"

namespace resources {

namespace {

constexpr int kPollMs = 50;

void sampleLine(const std::string& line, long kb, const TraceSample& sample) {
    auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object()) sample(event, kb);
}

// Reads what the pipe holds now without waiting.
std::string drain(int fd) {
    std::string text;
    char chunk[65536];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, size_t(got));
    return text;
}

// Trace bytes in, whole lines out, each with the figure taken when its first byte was written.
class TraceLines {
public:
    void written(size_t bytes, long kb) {
        samples_[writtenBytes_] = kb;
        writtenBytes_ += bytes;
    }
    void arrived(const std::string& text, const TraceSample& sample) {
        pending_ += text;
        for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            // The write that holds the line's first byte (none on a machine where writes
            // are not seen: then no figure).
            auto at = samples_.upper_bound(readBytes_);
            long kb = at == samples_.begin() ? -1 : std::prev(at)->second;
            sampleLine(pending_.substr(0, end), kb, sample);
            if (at != samples_.begin()) samples_.erase(samples_.begin(), std::prev(at));
            readBytes_ += end + 1;
            pending_.erase(0, end + 1);
        }
    }

private:
    std::map<size_t, long> samples_;  // byte offset of a write -> kB at that write
    size_t writtenBytes_ = 0;
    size_t readBytes_ = 0;
    std::string pending_;
};

// The game opens /dev/fd/3 anew, so its trace has a descriptor of its own: the one that
// names our pipe.
class TraceDescriptor {
public:
    TraceDescriptor(pid_t pid, int ourEnd) : pid_(pid) {
        struct stat pipe {};
        fstat(ourEnd, &pipe);
        name_ = "pipe:[" + std::to_string(pipe.st_ino) + "]";
    }
    bool is(long fd) {
        if (fd == found_) return true;
        if (found_ >= 0 || fd <= 2) return false;
        std::error_code error;
        auto target = std::filesystem::read_symlink(
            "/proc/" + std::to_string(pid_) + "/fd/" + std::to_string(fd), error);
        if (error || target.string() != name_) return false;
        found_ = fd;
        return true;
    }

private:
    pid_t pid_;
    std::string name_;
    long found_ = -1;
};

#if defined(__x86_64__)
// At a system-call stop: the length of a write to the trace, or -1 for any other call.
long traceWriteLength(pid_t pid, TraceDescriptor& trace) {
    user_regs_struct regs{};
    if (ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0) return -1;
    if (regs.orig_rax != SYS_write || !trace.is(long(regs.rdi))) return -1;
    return long(regs.rdx);
}
constexpr bool kExact = true;
#else
long traceWriteLength(pid_t, TraceDescriptor&) { return -1; }
constexpr bool kExact = false;
#endif

}  // namespace

bool exactSamplingAvailable() { return kExact; }

int watchTraceExactly(ChildProcess& game, const TraceSample& sample, long& peakKb) {
    const pid_t pid = game.pid();
    fcntl(game.traceFd(), F_SETFL, O_NONBLOCK);
    fcntl(game.outputFd(), F_SETFL, O_NONBLOCK);
    // A single write larger than the pipe would block the game while it is not stopped.
    fcntl(game.traceFd(), F_SETPIPE_SZ, 1 << 20);
    TraceLines lines;
    TraceDescriptor trace(pid, game.traceFd());
    int status = 0;
    rusage usage{};
    bool entering = true;
    bool first = true;
    // Only the main thread is traced (no PTRACE_O_TRACECLONE): it is the one that writes.
    while (wait4(pid, &status, 0, &usage) == pid) {
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        int passSignal = 0;
        if (first) {
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
            first = false;
        } else if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            if (entering) {
                long length = traceWriteLength(pid, trace);
                if (length > 0) lines.written(size_t(length), residentKb(pid));
            }
            entering = !entering;
        } else {
            passSignal = WSTOPSIG(status);
        }
        lines.arrived(drain(game.traceFd()), sample);
        drain(game.outputFd());
        ptrace(PTRACE_SYSCALL, pid, nullptr, passSignal);
    }
    game.markWaited();
    lines.arrived(drain(game.traceFd()), sample);
    peakKb = usage.ru_maxrss;
    return ChildProcess::exitStatus(status);
}

int watchTraceLive(ChildProcess& game, const TraceSample& sample, long& peakKb) {
    pollfd watched{game.traceFd(), POLLIN, 0};
    static const nlohmann::json kNoEvent;
    std::string pending;
    for (;;) {
        if (poll(&watched, 1, kPollMs) == 0) {
            sample(kNoEvent, residentKb(game.pid()));
            continue;
        }
        char chunk[65536];
        ssize_t got = read(game.traceFd(), chunk, sizeof chunk);
        if (got <= 0) break;
        pending.append(chunk, size_t(got));
        long kb = residentKb(game.pid());
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            sampleLine(pending.substr(0, end), kb, sample);
    }
    return game.wait(peakKb);
}

}  // namespace resources
