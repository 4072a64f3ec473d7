#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace resources {

// One run of the game binary with its standard input and output on pipes and its trace on
// a third pipe (the child sees it as /dev/fd/3), so the run can be watched as it goes. Its
// log lines go to /dev/null: the trace carries them too.
class ChildProcess {
public:
    static constexpr int kNoPtrace = 125;

    // `args` without the binary; "--trace /dev/fd/3" is added when `withTrace`. A `stopped`
    // child waits under ptrace at its first instruction (see TraceWatch), or exits at once
    // with kNoPtrace where ptrace is not allowed (a container's seccomp profile).
    ChildProcess(const std::string& binary, std::vector<std::string> args, bool withTrace,
                 bool stopped = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    bool writeLine(const std::string& line);
    // The next line of standard output; nullopt at its end.
    std::optional<std::string> readLine();
    int traceFd() const { return trace_; }
    int outputFd() const { return out_; }
    void closeInput();

    // Waits for the end; the exit status (-1 when killed) and the peak resident kB.
    int wait(long& peakKb);
    // The same for a wait4 already done elsewhere.
    static int exitStatus(int waitStatus);
    void markWaited() { waited_ = true; }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int trace_ = -1;
    std::string outBuffer_;
    bool waited_ = false;
};

// Resident kB of a live process (VmRSS), and its peak so far (VmHWM); -1 once it is gone.
long residentKb(pid_t pid);
long peakResidentKb(pid_t pid);

// The game binary beside this tool's build folder: <build>/lumafield.
std::string defaultBinary();
// The bare SDL program the game is measured against, beside this tool (SdlPeer.cpp).
std::string peerBinary();
// A new empty directory under /tmp, removed with this object: a fresh install's data directory.
class FreshDirectory {
public:
    FreshDirectory();
    ~FreshDirectory();
    FreshDirectory(const FreshDirectory&) = delete;
    FreshDirectory& operator=(const FreshDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace resources
