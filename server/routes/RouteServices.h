// What the game's route groups work with: the store for reads, the group committer for writes, the ledger's
// rules; and the parameter and reply forms the groups share.
#pragma once

#include "server/http/ParamRule.h"
#include "server/http/Reply.h"

#include <boost/asio/awaitable.hpp>

#include <functional>
#include <string>

namespace Server {

class EntryRules;
class GroupCommitter;
class SqlConnection;
class Store;

struct RouteServices {
    Store& store;
    GroupCommitter& committer;
    const EntryRules& rules;
};

namespace RouteParts {

// The device of a game request; personal, so the access log never shows it.
ParamRule Device();

// Runs the write in the device's turn of the group committer; an empty text once it is durable, else the
// failure.
boost::asio::awaitable<std::string> Commit(const RouteServices& services, std::string device,
                                           std::function<void(SqlConnection&)> job);

// 503: the detail goes to the operator's log, the client learns only that nothing was stored.
Reply StorageFailure(const std::string& path, const std::string& error);

} // namespace RouteParts

} // namespace Server
