// The options every `tovaro ctl server` command takes (--db, --postgres, --json), the store they open and
// the one way a command prints its answer.
#pragma once

#include "common/DataHome.h"
#include "server/store/Store.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <string>

namespace Ctl {

struct ServerCtlOptions {
    std::string db = Common::DefaultServerDatabase().string();
    std::string postgres;
    bool asJson = false;
};

inline std::unique_ptr<Server::Store> OpenStore(const ServerCtlOptions& o) {
    Server::StoreConfig config;
    config.sqlitePath = o.db;
    config.postgres = o.postgres;
    return Server::Store::Open(config);
}

inline void Print(const ServerCtlOptions& o, const nlohmann::json& j, const std::string& text) {
    if (o.asJson)
        std::cout << j.dump(2) << '\n';
    else
        std::cout << text;
}

inline void AddCommon(CLI::App* cmd, ServerCtlOptions& o) {
    cmd->add_option("--db", o.db,
                    "SQLite database of the server (default: the one ./tovaro play and ./tovaro server use, "
                    "server.db in the data home)")
        ->capture_default_str();
    cmd->add_option("--postgres", o.postgres,
                    "libpq connection string (password in PGPASSWORD or ~/.pgpass)");
    cmd->add_flag("--json", o.asJson, "print JSON");
}

} // namespace Ctl
