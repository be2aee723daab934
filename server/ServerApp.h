// Wires storage, the group committer, the API routes and the HTTP front into one running server.
#pragma once

#include "server/account/AccountSettings.h"
#include "server/account/OutboxMailer.h"
#include "server/adnet/PostbackKeys.h"
#include "server/http/HttpServer.h"
#include "server/ledger/EntryRules.h"
#include "server/redeem/RedeemSettings.h"
#include "server/routes/PackRoutes.h"
#include "server/routes/RouteServices.h"
#include "server/store/Store.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Server {

class GroupCommitter;
class OperatorGate;

struct ServerOptions {
    HttpConfig http;
    StoreConfig store;
    EntryRules rules;
    // The operator pages listen on 127.0.0.1 at this port (0 picks a free one); none without it.
    std::optional<uint16_t> operatorPort;
    // Where the operator's sign-in token is written (mode 0600); default OperatorGate::DefaultTokenFile.
    std::optional<std::filesystem::path> operatorTokenFile;
    PackRoutes::PackDelivery packDelivery;
    // Registrations and their mails; an empty siteHost becomes this server's own "/site" once it listens.
    AccountSettings account;
    RedeemSettings redeem;
    // The keys of the signed callbacks; empty: PostbackKeys::DefaultPath beside the database.
    std::string postbackKeys;
};

class ServerApp {
public:
    explicit ServerApp(ServerOptions options);
    ~ServerApp();

    // Opens the database and binds; returns the port. Throws with a clear text on failure.
    uint16_t Start();
    // The operator listener's port once started; 0 when there is none.
    uint16_t OperatorPort() const { return operatorPort; }
    // The file holding the operator's sign-in token once started; empty when there is no operator listener.
    std::filesystem::path OperatorTokenFile() const;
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
    OutboxMailer mailer;
    PostbackKeys keys;
    Router router;
    Router operatorRouter;
    std::unique_ptr<OperatorGate> operatorGate;
    std::unique_ptr<HttpServer> http;
    uint16_t operatorPort = 0;
};

} // namespace Server
