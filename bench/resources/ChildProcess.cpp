/*
 * Runs a child program over pipes and reads memory figures from /proc. The constructor forks,
 * wires the child's standard streams and executes the binary; the parent then talks to it through
 * writeLine and readLine. A run ends either in wait, which reaps the child and reports its peak
 * memory, or in the destructor, which kills a child nobody has waited for. The free functions find
 * a process's figures, the binaries near this tool and a temporary directory.
 */
#include "bench/resources/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace resources {

namespace {

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& binary, std::vector<std::string> args, bool withTrace,
                           bool stopped) {
    int in[2], out[2], trace[2] = {-1, -1};
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    if (withTrace && pipe2(trace, O_CLOEXEC) != 0) return;
    if (withTrace) {
        args.push_back("--trace");
        args.push_back("/dev/fd/3");
    }
    // The pointers aim into args, so this list is built only after the trace arguments are added:
    // a later push_back could move the strings.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        // dup2 clears close-on-exec on the copies, so only these three reach the game.
        dup2(in[0], 0);
        dup2(out[1], 1);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, 2);
        if (withTrace) dup2(trace[1], 3);
        if (stopped && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kNoPtrace);
        execv(binary.c_str(), argv.data());
        std::perror(binary.c_str());
        _exit(127);
    }
    // The parent drops the child's ends. While it held the write end of the output pipe, readLine
    // would never see the end of the output.
    close(in[0]);
    close(out[1]);
    if (withTrace) close(trace[1]);
    in_ = in[1];
    out_ = out[0];
    trace_ = trace[0];
    // A game that stopped reading must not kill the tool with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
    closeFd(in_);
    closeFd(out_);
    closeFd(trace_);
    // Once reaped, the pid may belong to another process, so a waited child must not be signalled.
    if (pid_ > 0 && !waited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::writeLine(const std::string& line) {
    std::string text = line + "\n";
    return in_ >= 0 && write(in_, text.data(), text.size()) == ssize_t(text.size());
}

void ChildProcess::closeInput() { closeFd(in_); }

std::optional<std::string> ChildProcess::readLine() {
    for (;;) {
        // A read may bring several lines or part of one. After "a\nb" arrives, "a" is returned and
        // "b" stays buffered for the next call. Text without a closing newline at the end is not
        // returned.
        size_t end = outBuffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = outBuffer_.substr(0, end);
            outBuffer_.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        ssize_t got = out_ < 0 ? 0 : read(out_, chunk, sizeof chunk);
        if (got <= 0) return std::nullopt;
        outBuffer_.append(chunk, size_t(got));
    }
}

int ChildProcess::wait(long& peakKb) {
    int status = 0;
    rusage usage{};
    peakKb = -1;
    if (pid_ <= 0 || wait4(pid_, &status, 0, &usage) != pid_) return -1;
    waited_ = true;
    peakKb = usage.ru_maxrss;
    return exitStatus(status);
}

int ChildProcess::exitStatus(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

namespace {
// Matches the field at the start of a line; strtol then skips the blanks and stops before the "kB"
// unit.
long statusField(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + field.size(), nullptr, 10);
    return -1;
}
}  // namespace

long residentKb(pid_t pid) { return statusField(pid, "VmRSS:"); }
long peakResidentKb(pid_t pid) { return statusField(pid, "VmHWM:"); }

std::string defaultBinary() {
    // <build>/bench/resources/resource_run -> <build>/lumafield
    auto self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path().parent_path() / "lumafield").string();
}

std::string peerBinary() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sdl_peer").string();
}

FreshDirectory::FreshDirectory() {
    char name[] = "/tmp/lumafield-resources-XXXXXX";
    // mkdtemp fills in the X's in place, hence the writable array. On failure the path stays empty
    // and the destructor removes nothing.
    if (mkdtemp(name)) path_ = name;
}

FreshDirectory::~FreshDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace resources
