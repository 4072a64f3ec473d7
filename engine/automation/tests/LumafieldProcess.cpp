/*
 * Runs the binary as a child process with pipes on its stdin and stdout. The constructor forks and
 * execs; send() then pairs one written line with one line from readLine(), which cuts lines out of
 * buffered_, the bytes read but not yet handed out. wait() stores the exit status because a child
 * can be reaped only once. The destructor closes the child's input first, to let it end by itself,
 * and kills it if it is still running after ten seconds.
 */
#include "LumafieldProcess.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing {

std::string LumafieldProcess::binary() { return LUMAFIELD_BINARY; }

LumafieldProcess::LumafieldProcess(const std::vector<std::string>& args,
                                   const std::string& stderrPath) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    std::string bin = binary();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        // If the child kept this write end, its stdin would never reach end of file when the
        // parent closes its own.
        close(toChild[1]);
        close(fromChild[0]);
        std::vector<char*> argv{bin.data()};
        // execv wants mutable pointers and args is const. The copies must not change once their
        // addresses are in argv.
        std::vector<std::string> copies(args);
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        // _exit skips the exit handlers and stdio buffers inherited from the parent. A failed exec
        // thus shows up as status 127.
        _exit(127);
    }
    // The parent drops the child's ends; holding on to fromChild[1] would keep reads on out_ from
    // ever seeing end of file.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    signal(SIGPIPE, SIG_IGN);  // a child that quit early must fail the test, not kill it
}

LumafieldProcess::~LumafieldProcess() {
    closeInput();
    // wait() also returns -1 for a child killed by a signal. exited_ is tested again because that
    // child is already reaped and its pid may belong to another process.
    if (pid_ > 0 && !exited_ && wait(10000) == -1 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

void LumafieldProcess::write(const std::string& text) {
    if (in_ < 0) return;
    size_t done = 0;
    // A pipe may take only part of the text, so each round goes on from what was written.
    while (done < text.size()) {
        ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void LumafieldProcess::closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

bool LumafieldProcess::readLine(std::string& line, int timeoutMs) {
    // One deadline covers the whole call, so output that trickles in without a newline can't
    // extend it. A chunk "ok\npar" yields "ok" and leaves "par" for the next call.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        size_t nl = buffered_.find('\n');
        if (nl != std::string::npos) {
            line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (out_ < 0 || left.count() <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffered_.append(chunk, static_cast<size_t>(n));
    }
}

std::string LumafieldProcess::readAll() {
    std::string all, line;
    while (readLine(line)) all += line + "\n";
    // Text after the last newline never counts as a line and is still in buffered_.
    return all + buffered_;
}

nlohmann::json LumafieldProcess::send(const std::string& command) {
    write(command + "\n");
    std::string line;
    if (!readLine(line)) return nullptr;
    return nlohmann::json::parse(line, nullptr, false);
}

int LumafieldProcess::wait(int timeoutMs) {
    if (exited_) return status_;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            exited_ = true;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return status_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

}  // namespace engine::testing
