// The web API endpoints of user sync, the points ledger and system status, registered on the router.
#pragma once

#include "server/http/Router.h"
#include "server/ledger/EntryRules.h"

namespace Server {

class GroupCommitter;
class Store;

class Api {
public:
    Api(Store& store, GroupCommitter& committer, EntryRules rules);
    void Register(Router& router);

    // The game's endpoints are routed on the paths of common/EndpointIds.h; this one is the server's own.
    static constexpr const char* kPing = "/api/ping";

private:
    Store& store;
    GroupCommitter& committer;
    EntryRules rules;
};

} // namespace Server
