/*
 * Runs child processes for tests by spawning a program or forking the test itself, with both
 * output streams sent to files in a fresh directory that the object owns. Running() polls without
 * blocking and stores the exit status once the child is reaped; Wait(), Signal(), Kill() and
 * Release() all go through it. That stored status keeps a reaped pid from being signalled or
 * waited for again. Run() ties the steps together and copies the output before the child object
 * deletes its directory.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

namespace TestSupport {

// The known check matters because raw starts at 0, which would otherwise decode as a normal exit
// with code 0.
bool ExitStatus::Exited() const {
    return known && WIFEXITED(raw);
}
int ExitStatus::Code() const {
    return Exited() ? WEXITSTATUS(raw) : -1;
}
bool ExitStatus::Signaled() const {
    return known && WIFSIGNALED(raw);
}
int ExitStatus::Signal() const {
    return Signaled() ? WTERMSIG(raw) : 0;
}

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "PATH=/bin" gives "PATH"; an entry without '=' is returned whole, since substr accepts npos.
std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// This process's environment with the options applied, as exec wants it.
std::vector<std::string> ChildEnvironment(const ChildOptions& options) {
    // Names being set are dropped from the inherited entries too, so the child gets no second,
    // older value. As setEnv is appended after the filter, a name in both lists ends up set.
    std::vector<std::string> dropped = options.unsetEnv;
    for (const auto& entry : options.setEnv)
        dropped.push_back(NameOf(entry));
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        if (std::find(dropped.begin(), dropped.end(), NameOf(text)) == dropped.end())
            env.push_back(std::move(text));
    }
    env.insert(env.end(), options.setEnv.begin(), options.setEnv.end());
    return env;
}

// The pointers borrow the strings' own buffers, so texts must outlive the result and stay
// unchanged until the spawn call. The closing null marks the end of the array for exec.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(pid_t pid, std::filesystem::path captureDir)
    : pid(pid), captureDir(std::move(captureDir)) {}

ChildProcess::~ChildProcess() {
    Release();
}

// The member defaults (pid -1, empty captureDir) are in place before the assignment runs, so its
// Release() finds nothing to kill or delete.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept {
    *this = std::move(other);
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // This object's own child and directory go first. The exchanges then leave other with pid
        // -1 and no directory, so its destructor cannot touch what was moved.
        Release();
        pid = std::exchange(other.pid, -1);
        status = std::exchange(other.status, {});
        captureDir = std::exchange(other.captureDir, {});
        startError = std::exchange(other.startError, {});
    }
    return *this;
}

void ChildProcess::Release() {
    if (Running()) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status.raw, 0);
    }
    if (!captureDir.empty()) {
        // Removal errors go into the code instead of being thrown, as this runs in the destructor
        // and in a noexcept move.
        std::error_code ignored;
        std::filesystem::remove_all(captureDir, ignored);
    }
    pid = -1;
    status = {};
    captureDir.clear();
}

ChildProcess ChildProcess::Start(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments, const ChildOptions& options) {
    auto dir = FreshTempDir("child");
    const auto out = dir / "stdout";
    const auto err = dir / "stderr";
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto env = ChildEnvironment(options);
    auto argvPointers = Pointers(argv);
    auto envPointers = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Actions run in the order added, so descriptor 1 is already the capture file when it is
    // duplicated. Sharing one open file means sharing one offset, so the streams do not overwrite
    // each other; no stderr file is made and Stderr() is then empty.
    if (options.stderrToStdout)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    pid_t pid = -1;
    const auto spawn = options.searchPath ? posix_spawnp : posix_spawn;
    const int rc = spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the text comes from rc and not errno.
    if (rc != 0) {
        // Even a failed start hands the directory to the object, whose destructor removes it.
        ChildProcess failed(-1, dir);
        failed.startError = "cannot start " + program.string() + ": " + std::strerror(rc);
        return failed;
    }
    return ChildProcess(pid, dir);
}

ChildProcess ChildProcess::Fork(const std::function<void()>& body) {
    auto dir = FreshTempDir("child");
    const auto out = dir / "stdout";
    const auto err = dir / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, STDIN_FILENO);
        ::dup2(outFd, STDOUT_FILENO);
        ::dup2(errFd, STDERR_FILENO);
        // An exception must not unwind into the child's copy of the test's stack. Since _exit does
        // not flush stdio or stream buffers, body has to flush whatever should be captured.
        try {
            body();
        } catch (...) {
            ::_exit(1);
        }
        // _exit: the copy must not run the parent's exit handlers (the test framework's report among them).
        ::_exit(0);
    }
    if (pid < 0) {
        ChildProcess failed(-1, dir);
        failed.startError = std::string("cannot fork: ") + std::strerror(errno);
        return failed;
    }
    return ChildProcess(pid, dir);
}

bool ChildProcess::Running() {
    if (pid <= 0 || status.known)
        return false;
    int raw = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has ended; that call
    // also reaps it, so the status must be kept here.
    if (::waitpid(pid, &raw, WNOHANG) == pid) {
        status = {true, raw};
        return false;
    }
    return true;
}

// Sleeps 1, 2, 4, 8, then 10 ms between polls, so short children are noticed quickly and long ones
// cost little. A zero limit still polls once, and a child that never started returns at once with
// an unknown status.
ExitStatus ChildProcess::Wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    auto pause = std::chrono::milliseconds(1);
    while (Running() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(10));
    }
    return status;
}

void ChildProcess::Signal(int signal) {
    if (Running())
        ::kill(pid, signal);
}

ExitStatus ChildProcess::Kill(int signal, std::chrono::milliseconds limit) {
    Signal(signal);
    // Running() polls once more, so a child that ended just after the limit keeps its real status.
    // Otherwise SIGKILL cannot be ignored, and the blocking waitpid collects the result.
    if (!Wait(limit).known && Running()) {
        ::kill(pid, SIGKILL);
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        status = {true, raw};
    }
    return status;
}

std::string ChildProcess::Stdout() const {
    return captureDir.empty() ? "" : ReadFile(captureDir / "stdout");
}
std::string ChildProcess::Stderr() const {
    return captureDir.empty() ? "" : ReadFile(captureDir / "stderr");
}

RunResult Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const ChildOptions& options, std::chrono::milliseconds limit) {
    RunResult result;
    auto child = ChildProcess::Start(program, arguments, options);
    if (!child.Started()) {
        result.err = child.StartError();
        return result;
    }
    result.status = child.Wait(limit);
    // Taken before Kill(), which makes the status known. With the default limit, an overrun gives
    // code -1 and an err text mentioning 300000 ms, after whatever the program wrote.
    const bool overran = !result.status.known;
    if (overran)
        result.status = child.Kill(SIGKILL);
    result.code = result.status.Code();
    result.out = child.Stdout();
    result.err = child.Stderr();
    if (overran)
        result.err += "\n" + program.filename().string() + " was still running after " +
                      std::to_string(limit.count()) + " ms and was killed";
    return result;
}

} // namespace TestSupport
