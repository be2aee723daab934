// Starts the real tovaro-server on a free loopback port with a fresh database, for integration tests.
#pragma once

#include "server/ledger/ShippedLevels.h"
#include "tests/server/HttpTestClient.h"
#include "tests/support/BuildTools.h"
#include "tests/support/TestPaths.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace TestSupport {

class ServerProcess {
public:
    ServerProcess() : dir(FreshTempDir("net-server")) {
        db = dir / "ledger.db";
        auto log = dir / "server.err";
        auto exe = BuildToolsRoot() / "server" / "tovaro-server";
        std::vector<std::string> args = {exe.string(), "--port",       "0",  "--db",
                                         db.string(),  "--access-log", "off"};
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            throw std::runtime_error("cannot start " + exe.string());
        // The server names its bound port on standard error once it listens.
        const std::string listening = "listening on http://127.0.0.1:";
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            std::string all = text.str();
            if (auto at = all.find(listening); at != std::string::npos) {
                size_t digits = at + listening.size();
                size_t end = all.find_first_not_of("0123456789", digits);
                if (end != std::string::npos && end > digits) {
                    port = std::stoi(all.substr(digits, end - digits));
                    return;
                }
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                throw std::runtime_error("tovaro-server exited: " + all);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Stop();
        throw std::runtime_error("tovaro-server did not report its port");
    }

    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void Stop() {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        for (int i = 0; i < 250; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    const std::filesystem::path& Database() const { return db; }
    uint16_t Port() const { return static_cast<uint16_t>(port); }

    // Books the first win of every shipped level for the device, as the game does level by level: the
    // server pays replay gains only to a device whose record shows them all. Returns the levels booked.
    int WinEveryShippedLevel(const std::string& device) const {
        const int levels = Server::ShippedLevels::Count(RepoRoot() / "data" / "Levels");
        for (int level = 1; level <= levels; ++level) {
            auto reply = ServerTest::Get(Port(), "/api/points/gain?onesignal_id=" + device + "&type=level_" +
                                                     std::to_string(level) + "&points=3");
            if (reply.status != 200)
                throw std::runtime_error("level_" + std::to_string(level) + " was not booked: " + reply.raw);
        }
        return levels;
    }

private:
    std::filesystem::path dir;
    std::filesystem::path db;
    pid_t pid = -1;
    int port = 0;
};

} // namespace TestSupport
