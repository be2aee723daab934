// The real tovaro-server as a child process on a free loopback port, for tests that reach it over HTTP, run
// the operator tool on its database, or stop it the way a power cut or an operator would.
#pragma once

#include "tests/support/ChildProcess.h"

#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

struct ServerSetup {
    std::filesystem::path database;     // empty: a fresh one in a folder of its own
    std::vector<std::string> arguments; // further options ("--threads", "2", "--levels", folder)
    std::filesystem::path accessLog;    // empty: the access log is off
};

class ServerProcess {
public:
    // Starts the server, with its access log off unless the setup names a file, and waits until it answers on
    // its port; Started() says whether it did, and Output() why not.
    explicit ServerProcess(ServerSetup setup = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Started() const { return port != 0; }
    std::uint16_t Port() const { return port; } // 0 when the server did not start
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    const std::filesystem::path& Database() const { return database; }
    // What the server wrote to standard error so far, after the reason it could not start, if any.
    std::string Output() const { return child.StartError() + child.Stderr(); }

    // Sends the signal (SIGTERM to finish, SIGKILL to cut it off) and reaps the server; one still running
    // after ten seconds is killed. Later calls return the same status; Port() and Base() stay as they were.
    ExitStatus Stop(int signal = SIGTERM);

private:
    std::filesystem::path database;
    ChildProcess child;
    std::uint16_t port = 0;
};

} // namespace TestSupport
