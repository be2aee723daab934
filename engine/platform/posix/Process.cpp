/*
 * Process-level services: a termination flag set from signals, the process's id and path, and
 * starting a program that outlives this one. The signal handler only sets a flag, so the program
 * has to poll TerminationRequested and shut down itself.
 */
#include "engine/os/Process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine {

namespace {

volatile std::sig_atomic_t terminationRequested = 0;

extern "C" void MarkTermination(int) {
    terminationRequested = 1;
}

} // namespace

void Process::WatchTerminationRequests() {
    struct sigaction action {};
    action.sa_handler = MarkTermination;
    // With sa_flags left at zero, blocking calls are not restarted after the signal but can fail
    // with EINTR.
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool Process::TerminationRequested() {
    return terminationRequested != 0;
}

long Process::Id() {
    return static_cast<long>(::getpid());
}

std::optional<std::filesystem::path> Process::ExecutablePath() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    return exe;
}

// The middle process starts the program and exits at once, so the program is nobody's child here and no
// zombie remains.
bool Process::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty())
        return false;
    // The pointers refer to argv's own strings, and the list needs a null at its end.
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t middle = ::fork();
    if (middle < 0)
        return false;
    if (middle == 0) {
        ::setsid();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int rc = ::posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be written twice. Its status tells the parent whether the start worked.
        _exit(rc == 0 ? 0 : 127);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Engine
