// Runs the whole server in this process on a free loopback port, on a fresh database.
#pragma once

#include "server/ServerApp.h"
#include "tests/server/HttpTestClient.h"
#include "tests/server/StoreFixture.h"

#include <memory>
#include <thread>

namespace ServerTest {

class RunningServer {
public:
    explicit RunningServer(Server::ServerOptions options) : app(std::move(options)) {
        port = app.Start();
        thread = std::thread([this] { app.Run(false); });
    }
    ~RunningServer() { Stop(); }
    void Stop() {
        app.Stop();
        if (thread.joinable())
            thread.join();
    }
    HttpResult Get(const std::string& target) const { return ServerTest::Get(port, target); }
    Server::Store& GetStore() { return app.GetStore(); }

    Server::ServerApp app;
    uint16_t port = 0;
    std::thread thread;
};

inline Server::ServerOptions TestOptions(const Server::StoreConfig& store) {
    Server::ServerOptions options;
    options.store = store;
    options.http.port = 0;
    options.http.threads = 2;
    options.http.accessLog = nullptr;
    options.rules = Server::EntryRules(Server::LedgerSettings{60, 10});
    // Generous: a loaded CI machine under the sanitizers may take a while to read even a short request.
    options.http.readDeadline = std::chrono::seconds(5);
    return options;
}

} // namespace ServerTest
