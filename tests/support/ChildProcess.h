// A child process for tests: a program started with its arguments and environment (no shell), or a forked
// copy of this test running a function; its standard output and error captured, waited for with a limit,
// stopped with a signal, and its exit status read.
#pragma once

#include "tests/support/TestPaths.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// How a child ended, as waitpid reports it.
struct ExitStatus {
    bool known = false; // false while the child runs, or when it never started
    int raw = 0;

    bool Exited() const;
    int Code() const; // the exit code; -1 unless the child exited by itself
    bool Signaled() const;
    int Signal() const; // the signal that ended it; 0 unless one did
};

struct ChildOptions {
    std::vector<std::string> setEnv;   // "NAME=value", added to this process's environment or replacing it
    std::vector<std::string> unsetEnv; // names taken out of it
    bool searchPath = false;           // a system tool found on PATH rather than by its path
    bool stderrToStdout = false;       // both in one text, interleaved as a terminal would show them
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess(); // a child still running is killed with SIGKILL and reaped
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Standard input reads nothing; standard output and error go to files read by Stdout() and Stderr().
    static ChildProcess Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                              const ChildOptions& options = {});
    // Runs body in a forked copy of this process, for code of the test itself that must be cut off mid-way;
    // the child exits 0 when body returns and 1 when it throws.
    static ChildProcess Fork(const std::function<void()>& body);

    bool Started() const { return pid > 0; }
    const std::string& StartError() const { return startError; }
    bool Running();

    // Waits at most limit; the status is not known when the child is still running then.
    ExitStatus Wait(std::chrono::milliseconds limit);
    // Sends the signal without waiting.
    void Signal(int signal);
    // Sends the signal and waits up to limit for the end; a child still there then is killed with SIGKILL.
    ExitStatus Kill(int signal, std::chrono::milliseconds limit = std::chrono::seconds(30));

    // What the child wrote so far.
    std::string Stdout() const;
    std::string Stderr() const;

private:
    ChildProcess(pid_t pid, std::filesystem::path captureDir);
    void Release();

    pid_t pid = -1;
    ExitStatus status;
    std::filesystem::path captureDir;
    std::string startError;
};

struct RunResult {
    ExitStatus status;
    int code = -1; // status.Code(): -1 when the program could not start, was killed or ran past its limit
    std::string out;
    std::string err;
};

// Runs a program to its end; one that runs past the limit is killed, and err says so.
RunResult Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const ChildOptions& options = {}, std::chrono::milliseconds limit = std::chrono::minutes(5));

// The operator tool of this build.
inline RunResult RunCtl(const std::vector<std::string>& arguments, const ChildOptions& options = {}) {
    return Run(CtlProgram(), arguments, options);
}

} // namespace TestSupport
