/*
 * Brings the server up in a fixed order and takes it down again. Start opens the store, loads the
 * callback keys, makes the committer and the shared services, registers the routes and only then
 * binds the port. Run serves until it is stopped and then stops the committer, so that queued work
 * is booked. Start must have succeeded before Run or GetStore is called, since they use the
 * objects it makes without checking them.
 */
#include "server/ServerApp.h"

#include "server/adnet/AdLedgerRules.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/operator/OperatorGate.h"
#include "server/redeem/ReferralMoney.h"
#include "server/routes/AccountRoutes.h"
#include "server/routes/AdRoutes.h"
#include "server/routes/CountryRoutes.h"
#include "server/routes/EventRoutes.h"
#include "server/routes/GeoRoutes.h"
#include "server/routes/OperatorRoutes.h"
#include "server/routes/PagesRoutes.h"
#include "server/routes/PointsRoutes.h"
#include "server/routes/RecordRoutes.h"
#include "server/routes/RedeemOperatorRoutes.h"
#include "server/routes/RedeemRoutes.h"
#include "server/routes/ReferralRoutes.h"
#include "server/routes/RemoteRoutes.h"
#include "server/routes/SystemRoutes.h"
#include "server/routes/UpdateRoutes.h"
#include "server/routes/UserRoutes.h"

#include <boost/asio/signal_set.hpp>

#include <csignal>

namespace Server {

ServerApp::ServerApp(ServerOptions options) : options(std::move(options)) {}

ServerApp::~ServerApp() {
    // Run stops the committer as well; this covers a server that was started but never run, or
    // whose Start threw after making it. The pointer is null if Start never got that far.
    if (committer)
        committer->Stop();
}

uint16_t ServerApp::Start() {
    StoreConfig config = options.store;
    // Set on a copy, so the check is asked for whatever the caller's options say, and the options
    // stay as given.
    config.checkBeforeServing = true;
    store = Store::Open(config);
    const std::filesystem::path keyFile = options.postbackKeys.empty()
                                              ? PostbackKeys::DefaultPath(options.store.sqlitePath)
                                              : std::filesystem::path(options.postbackKeys);
    auto loaded = PostbackKeys::LoadOrCreate(keyFile);
    if (!loaded)
        throw std::runtime_error(loaded.ErrorText());
    keys = *loaded;
    // The ad rules are added before the services are built from options.rules, so they are in
    // place when the routes are registered.
    AdLedgerRules::Add(options.rules);
    committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
    services = std::make_unique<RouteServices>(RouteServices{*store, *committer, options.rules});
    SystemRoutes::Register(router, *services);
    PointsRoutes::Register(router, *services);
    UserRoutes::Register(router, *services);
    RecordRoutes::Register(router, *services);
    ReferralRoutes::Register(router, *services, options.redeem);
    PagesRoutes::Register(router, *store);
    PackRoutes::Register(router, *store, options.packDelivery);
    CountryRoutes::Register(router, *services);
    GeoRoutes::Register(router, *services);
    UpdateRoutes::Register(router, *services);
    AccountRoutes::Register(router, *services, options.account, mailer);
    RemoteRoutes::Register(router, *services);
    // The referral programme's money rules, which the money trade obeys too.
    ReferralMoney::ApplyTo(options.redeem);
    RedeemRoutes::Register(router, *services, options.redeem);
    AdRoutes::Register(router, *services, keys);
    EventRoutes::Register(router, *services);
    http = std::make_unique<HttpServer>(options.http, router);
    uint16_t port = http->Listen();
    // Known only now when the port was picked; no request is served before Run.
    if (options.account.siteHost.empty()) {
        const std::string host = options.http.bind == "0.0.0.0" ? "127.0.0.1" : options.http.bind;
        options.account.siteHost = "http://" + host + ":" + std::to_string(port) + "/site";
    }
    if (options.operatorPort) {
        // The operator pages have a router of their own, so their routes are not reachable through
        // the public listener's router.
        operatorGate = std::make_unique<OperatorGate>();
        OperatorRoutes::Register(operatorRouter, *services, *operatorGate);
        RedeemOperatorRoutes::Register(operatorRouter, *services, *operatorGate);
        // Loopback whatever --bind says: these pages change what the game shows and are for this machine.
        operatorPort = http->ListenAlso("127.0.0.1", *options.operatorPort, operatorRouter);
        // Written after ListenAlso because the default file depends on the real port, which is not
        // known earlier when port 0 was asked for.
        auto written = operatorGate->WriteTokenFile(
            options.operatorTokenFile.value_or(OperatorGate::DefaultTokenFile(operatorPort)));
        if (!written)
            throw std::runtime_error(written.ErrorText());
    }
    return port;
}

void ServerApp::Run(bool handleSignals) {
    // Declared outside the if so that it lives until Run returns; destroying a signal_set cancels
    // its wait, and signals would no longer stop the server.
    std::unique_ptr<boost::asio::signal_set> signals;
    if (handleSignals) {
        signals = std::make_unique<boost::asio::signal_set>(http->Context(), SIGTERM, SIGINT);
        signals->async_wait([this](const boost::system::error_code& ec, int) {
            // A cancelled wait also calls the handler, with an error set, and must not count as a
            // signal.
            if (!ec)
                http->Stop();
        });
    }
    http->Run();
    // Requests have finished; the writer books whatever is still queued before the process ends.
    committer->Stop();
}

std::filesystem::path ServerApp::OperatorTokenFile() const {
    return operatorGate ? operatorGate->TokenFile() : std::filesystem::path();
}

// Gives 0 before Start has made the committer.
uint64_t ServerApp::CommitReplays() const {
    return committer ? committer->Stats().replays : 0;
}

// Does nothing before Start has made the HTTP server. It leaves the committer running: Run stops
// that itself after serving ends, so that requests still finishing can use it.
void ServerApp::Stop() {
    if (http)
        http->Stop();
}

} // namespace Server
