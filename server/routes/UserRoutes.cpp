/*
 * Serves the push of a device's progress, the storing of a session and the pull of its points and
 * level. Both writes build a job for the group committer and reply Ok only after its commit
 * reports no error. The pull skips the committer and reads the store directly. Either way a
 * storage error becomes the shared 503 reply.
 */
#include "server/routes/UserRoutes.h"

#include "common/EndpointIds.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Server::UserRoutes {

namespace {

namespace Ids = Common::EndpointIds;
using boost::asio::awaitable;
using nlohmann::json;
using RouteParts::Device;

struct SyncArgs {
    std::string device;
    int64_t lastLevel = 0;
    int64_t points = 0;
    std::optional<std::string> inviteCode;
    std::optional<int64_t> dailyRewardDay;
};

struct DeviceArgs {
    std::string device;
};

awaitable<Reply> Sync(const RouteServices& s, SyncArgs a);
awaitable<Reply> Session(const RouteServices& s, DeviceArgs a);
awaitable<Reply> Points(const RouteServices& s, DeviceArgs a);

} // namespace

// The handlers keep s by reference, so s must outlive the router.
void Register(Router& router, const RouteServices& s) {
    router.Add(Get<SyncArgs>(
        Ids::kVelmaroCallApi.path,
        {Bind(&SyncArgs::device, Device()),
         Bind(&SyncArgs::lastLevel, ParamRule::Integer("last_level", 0, 1000000)),
         Bind(&SyncArgs::points, ParamRule::Integer("zarle_points")),
         Bind(&SyncArgs::inviteCode,
              ParamRule::Text("invite_code", 64, std::string(kIdentifierChars)).Optional().MinLength(0)),
         Bind(&SyncArgs::dailyRewardDay, ParamRule::Integer("daily_reward_day").Optional())},
        [&s](SyncArgs a, const Request&) { return Sync(s, std::move(a)); }));
    router.Add(Get<DeviceArgs>(Ids::kStoreSession.path, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return Session(s, std::move(a)); }));
    router.Add(Get<DeviceArgs>(Ids::kVerifyUserPoints.path, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return Points(s, std::move(a)); }));
}

namespace {

awaitable<Reply> Sync(const RouteServices& s, SyncArgs a) {
    // The optional values lose their absence here: a request without daily_reward_day pushes 0,
    // just like one that sends 0, and a missing invite code pushes an empty text.
    UserPush push{a.device, a.lastLevel, a.points, a.inviteCode.value_or(""), a.dailyRewardDay.value_or(0)};
    // The job and this coroutine share the balance through the pointer, so it stays valid
    // whichever of them ends first.
    auto balance = std::make_shared<int64_t>(0);
    GroupCommitter::Job job = [push, balance](SqlConnection& conn) {
        // The balance is read after the push on the same connection, so it reflects the push; the
        // dereference relies on the push leaving a device record behind.
        Ledger::PushUser(conn, push);
        *balance = Ledger::Device(conn, push.device)->balance;
    };
    auto commit = RouteParts::Commit(s, push.device, std::move(job));
    std::string error = co_await std::move(commit);
    // Unless the error is empty, the balance may be 0 or a value that was never stored.
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kVelmaroCallApi.path, error);
    co_return Reply::Ok(json{{"success", true}, {"status", "stored"}, {"data", *balance}});
}

awaitable<Reply> Session(const RouteServices& s, DeviceArgs a) {
    GroupCommitter::Job job = [device = a.device](SqlConnection& conn) {
        Ledger::StoreSession(conn, device);
    };
    auto commit = RouteParts::Commit(s, a.device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kStoreSession.path, error);
    co_return Reply::Ok(json{{"success", true}});
}

awaitable<Reply> Points(const RouteServices& s, DeviceArgs a) {
    try {
        // One read yields both values. The points come from BalanceBeforeAdjustments, not from the
        // record's balance that Sync returns, and a device without a record gets level 0.
        auto [points, level] = s.store.Read([&](SqlConnection& conn) {
            auto record = Ledger::Device(conn, a.device);
            return std::pair<int64_t, int64_t>{Ledger::BalanceBeforeAdjustments(conn, a.device),
                                               record ? record->lastLevel : 0};
        });
        co_return Reply::Ok(json{{"success", true}, {"points", points}, {"last_level", level}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kVerifyUserPoints.path, e.what());
    }
}

} // namespace

} // namespace Server::UserRoutes
