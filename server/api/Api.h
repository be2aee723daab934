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

    // Paths on this server; data/URL Data.json records the same layout.
    static constexpr const char* kGainPoints = "/api/points/gain";
    static constexpr const char* kUserSync = "/api/user/sync";
    static constexpr const char* kStoreSession = "/api/user/session";
    static constexpr const char* kVerifyUserPoints = "/api/user/points";
    static constexpr const char* kVerifyDebited = "/api/points/debited";
    static constexpr const char* kAckDebited = "/api/points/debited/ack";
    static constexpr const char* kVerifyCredited = "/api/points/credited";
    static constexpr const char* kAckCredited = "/api/points/credited/ack";
    static constexpr const char* kSystemStatus = "/api/system/status";
    static constexpr const char* kPing = "/api/ping";

private:
    Store& store;
    GroupCommitter& committer;
    EntryRules rules;
};

} // namespace Server
