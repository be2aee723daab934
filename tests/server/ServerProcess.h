// Runs the tovaro-server binary as a child process, so tests can kill it like a power cut would.
#pragma once

#include "tests/support/TestPaths.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace ServerTest {

inline std::filesystem::path ServerBinary() {
    std::filesystem::path fromBuild = TestSupport::BuildRoot() / "server" / "tovaro-server";
    if (std::filesystem::exists(fromBuild))
        return fromBuild;
    // Run by hand: the binary sits in the same build tree as this test.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path().parent_path() / "server" / "tovaro-server";
}

class ServerProcess {
public:
    // Starts the server on a free port and waits for its "listening" line; port() is 0 on failure.
    explicit ServerProcess(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::string binary = ServerBinary().string();
        args.insert(args.begin(), binary);
        args.push_back("--port");
        args.push_back("0");
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        errFd = fds[0];
        if (pid > 0)
            ReadPort();
    }
    ~ServerProcess() {
        Kill(SIGKILL);
        if (errFd >= 0)
            close(errFd);
    }
    uint16_t Port() const { return port; }
    const std::string& Output() const { return output; }
    // Sends the signal and reaps the child; returns its wait status.
    int Kill(int signal) {
        if (pid <= 0)
            return -1;
        ::kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

private:
    void ReadPort() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{errFd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            char buffer[512];
            ssize_t n = read(errFd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            output.append(buffer, static_cast<size_t>(n));
            auto at = output.find("listening on http://");
            auto end = output.find(' ', at == std::string::npos ? 0 : at + 20);
            if (at != std::string::npos && end != std::string::npos) {
                std::string address = output.substr(at + 20, end - at - 20);
                port = static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
                return;
            }
        }
    }

    pid_t pid = -1;
    int errFd = -1;
    uint16_t port = 0;
    std::string output;
};

} // namespace ServerTest
