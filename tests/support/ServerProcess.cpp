#include "tests/support/ServerProcess.h"

#include "tests/support/LoopbackListener.h"

#include <chrono>
#include <thread>

namespace TestSupport {

namespace {

// The server names its address on standard error once it listens: "listening on http://127.0.0.1:PORT (...)".
std::uint16_t ListeningPort(const std::string& output) {
    const std::string marker = "listening on http://";
    auto at = output.find(marker);
    if (at == std::string::npos)
        return 0;
    auto end = output.find_first_of(" \n", at + marker.size());
    if (end == std::string::npos)
        return 0; // the line is not complete yet
    std::string address = output.substr(at + marker.size(), end - at - marker.size());
    return static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
}

} // namespace

ServerProcess::ServerProcess(ServerSetup setup)
    : database(setup.database.empty() ? FreshTempDir("server") / "ledger.db" : setup.database) {
    std::vector<std::string> arguments = {
        "--port",       "0",
        "--db",         database.string(),
        "--access-log", setup.accessLog.empty() ? "off" : setup.accessLog.string()};
    arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
    child = ChildProcess::Start(ServerProgram(), arguments);
    // Generous: a loaded machine running the sanitizers may take a while to open the database.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (child.Running() && std::chrono::steady_clock::now() < until) {
        if (auto listening = ListeningPort(child.Stderr())) {
            if (AcceptsOnLoopback(listening))
                port = listening;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerProcess::~ServerProcess() {
    Stop();
}

ExitStatus ServerProcess::Stop(int signal) {
    return child.Kill(signal, std::chrono::seconds(10));
}

} // namespace TestSupport
