#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include <nlohmann/json.hpp>

namespace engine::testing {

// The real `lumafield` binary as a child process: lines to its stdin, lines from its stdout,
// its stderr to a file.
class LumafieldProcess {
public:
    explicit LumafieldProcess(const std::vector<std::string>& args,
                              const std::string& stderrPath = "/dev/null");
    ~LumafieldProcess();
    LumafieldProcess(const LumafieldProcess&) = delete;
    LumafieldProcess& operator=(const LumafieldProcess&) = delete;

    static std::string binary();
    pid_t pid() const { return pid_; }

    // One command, one answer; a null answer when none came within the time-out.
    nlohmann::json send(const std::string& command);
    void write(const std::string& text);
    void closeInput();
    // The next stdout line; false at end of output or after the time-out.
    bool readLine(std::string& line, int timeoutMs = 60000);
    // Everything left on stdout until it closes.
    std::string readAll();
    // The exit status (-1 when killed by a signal or not ended within the time-out).
    int wait(int timeoutMs = 60000);

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffered_;
    bool exited_ = false;
    int status_ = -1;
};

}  // namespace engine::testing
