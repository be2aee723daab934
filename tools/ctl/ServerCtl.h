// What the `tovaro ctl server ...` commands share: the database options, opening the store, printing text or
// JSON, and the one "server" command that every group adds its subcommands to.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace Server {
class Store;
}

namespace Ctl {

struct ServerCtlOptions {
    std::string db;
    std::string postgres;
    bool asJson = false;

    ServerCtlOptions();
};

std::unique_ptr<Server::Store> OpenStore(const ServerCtlOptions& options);

// --db, --postgres and --json on one command.
void AddCommon(CLI::App* command, ServerCtlOptions& options);

// The JSON with --json, else the text.
void Print(const ServerCtlOptions& options, const nlohmann::json& json, const std::string& text);

// The "server" command of the root, made by whichever group asks first: groups register in no fixed order.
CLI::App* ServerCommand(CLI::App& root);

} // namespace Ctl
