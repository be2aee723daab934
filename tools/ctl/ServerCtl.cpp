#include "tools/ctl/ServerCtl.h"

#include "common/DataHome.h"
#include "server/store/Store.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace Ctl {

ServerCtlOptions::ServerCtlOptions() : db(Common::DefaultServerDatabase().string()) {}

std::unique_ptr<Server::Store> OpenStore(const ServerCtlOptions& o) {
    Server::StoreConfig config;
    config.sqlitePath = o.db;
    config.postgres = o.postgres;
    return Server::Store::Open(config);
}

void AddCommon(CLI::App* cmd, ServerCtlOptions& o) {
    cmd->add_option("--db", o.db,
                    "SQLite database of the server (default: the one ./tovaro play and ./tovaro server use, "
                    "server.db in the data home)")
        ->capture_default_str();
    cmd->add_option("--postgres", o.postgres,
                    "libpq connection string (password in PGPASSWORD or ~/.pgpass)");
    cmd->add_flag("--json", o.asJson, "print JSON");
}

void Print(const ServerCtlOptions& o, const nlohmann::json& j, const std::string& text) {
    if (o.asJson)
        std::cout << j.dump(2) << '\n';
    else
        std::cout << text;
}

CLI::App* ServerCommand(CLI::App& root) {
    for (CLI::App* existing : root.get_subcommands([](CLI::App* sub) { return sub->get_name() == "server"; }))
        return existing;
    CLI::App* server = root.add_subcommand("server", "inspect and adjust the server's ledger and status");
    server->require_subcommand(1);
    return server;
}

} // namespace Ctl
