/*
 * Starts a program with its input at /dev/null and its two output streams on pipes, reads both
 * until they close, then waits for the exit status. A failure before the start comes back as
 * started == false with the reason in err.
 */
#include "tools/assetc/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace assetc {

namespace {

// Owns both ends and closes what is left on every return path. O_CLOEXEC keeps these descriptors
// out of other children; the copies made by dup2 lose the flag and survive the exec.
struct Pipe {
    int fd[2] = {-1, -1};
    bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
    void closeEnd(int i) {
        if (fd[i] >= 0) close(fd[i]);
        fd[i] = -1;
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
};

// Drains both pipes together so a child filling one of them never blocks the other.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    char buf[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll ignores negative descriptors, so a finished pipe drops out while the other
                // is still read.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv) {
    ProcessResult result;
    if (argv.empty()) return result;
    Pipe outPipe, errPipe;
    if (!outPipe.open() || !errPipe.open()) {
        result.err = "cannot create pipes";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe.fd[1], 2);

    std::vector<char*> args;
    // The pointers borrow argv's strings, which outlive the spawn call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.err = "cannot start " + argv[0] + ": " + std::string(strerror(rc));
        return result;
    }
    result.started = true;
    // The parent must drop its write ends first, or drain would never see end of file.
    outPipe.closeEnd(1);
    errPipe.closeEnd(1);
    drain(outPipe.fd[0], errPipe.fd[0], result.out, result.err);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by signal follows the shell convention: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace assetc
