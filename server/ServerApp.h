// Wires storage, the group committer, the API routes and the HTTP front into one running server.
#pragma once

#include "server/http/HttpServer.h"
#include "server/ledger/EntryRules.h"
#include "server/routes/RouteServices.h"
#include "server/store/Store.h"

#include <memory>

namespace Server {

class GroupCommitter;

struct ServerOptions {
    HttpConfig http;
    StoreConfig store;
    EntryRules rules;
};

class ServerApp {
public:
    explicit ServerApp(ServerOptions options);
    ~ServerApp();

    // Opens the database and binds; returns the port. Throws with a clear text on failure.
    uint16_t Start();
    // Serves until Stop (or SIGTERM/SIGINT when handleSignals was asked for).
    void Run(bool handleSignals);
    void Stop();

    Store& GetStore() { return *store; }
    // Commits, jobs and replays of the writer so far.
    uint64_t CommitReplays() const;

private:
    ServerOptions options;
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
    std::unique_ptr<HttpServer> http;
};

} // namespace Server
