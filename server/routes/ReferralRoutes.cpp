#include "server/routes/ReferralRoutes.h"

#include "common/EndpointIds.h"
#include "common/ServicePaths.h"
#include "server/ledger/GroupCommitter.h"
#include "server/referral/InviteCodes.h"
#include "server/referral/ReferralSettings.h"
#include "server/referral/Referrals.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Server::ReferralRoutes {

namespace {

namespace Ids = Common::EndpointIds;
using boost::asio::awaitable;
using nlohmann::json;
using RouteParts::Device;

struct DeviceArgs {
    std::string device;
};

struct EntryArgs {
    std::string device;
    std::string code;
    std::optional<std::string>
        ownCode; // sent by the app, never believed: the server knows whose code is whose
};

awaitable<Reply> Generate(const RouteServices& s, DeviceArgs a);
awaitable<Reply> Flow(const RouteServices& s, DeviceArgs a);
awaitable<Reply> Enter(const RouteServices& s, EntryArgs a);
awaitable<Reply> Programme(const RouteServices& s);

// A code is shared in public, but the pair of codes a device sends says who it is: neither is logged.
ParamRule Code(std::string name) {
    return ParamRule::Text(std::move(name), 64, std::string(kIdentifierChars)).Personal();
}

} // namespace

void Register(Router& router, const RouteServices& s) {
    router.Add(Get<DeviceArgs>(Ids::kGenerateInviteCode.path, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return Generate(s, std::move(a)); }));
    router.Add(Get<DeviceArgs>(Ids::kVerifyCodeFlow.path, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return Flow(s, std::move(a)); }));
    router.Add(Get<EntryArgs>(Ids::kSetIndicatedByCode.path,
                              {Bind(&EntryArgs::device, Device()), Bind(&EntryArgs::code, Code("code")),
                               Bind(&EntryArgs::ownCode, Code("own_code").Optional().MinLength(0))},
                              [&s](EntryArgs a, const Request&) { return Enter(s, std::move(a)); }));
    router.Add(Get<NoArgs>(Common::ServicePaths::kMemberGetMemberStatus, {},
                           [&s](NoArgs, const Request&) { return Programme(s); }));
}

namespace {

awaitable<Reply> Generate(const RouteServices& s, DeviceArgs a) {
    auto code = std::make_shared<std::string>();
    GroupCommitter::Job job = [device = a.device, code](SqlConnection& conn) {
        *code = InviteCodes::Issue(conn, device);
    };
    auto commit = RouteParts::Commit(s, a.device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kGenerateInviteCode.path, error);
    co_return Reply::Ok(json{{"success", true}, {"code", *code}});
}

awaitable<Reply> Flow(const RouteServices& s, DeviceArgs a) {
    try {
        auto referral =
            s.store.Read([&](SqlConnection& conn) { return Referrals::OfInvited(conn, a.device); });
        // The Pix data of a referral withdrawal and its payments belong to the money account, which does not
        // record them yet: no referral counts as status 2, and the list of payments is empty.
        co_return Reply::Ok(json{
            {"success", true}, {"status", Referrals::FlowStatus(referral, false)}, {"data", json::array()}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kVerifyCodeFlow.path, e.what());
    }
}

awaitable<Reply> Enter(const RouteServices& s, EntryArgs a) {
    auto result = std::make_shared<Referrals::ReferResult>();
    GroupCommitter::Job job = [device = a.device, code = a.code, result](SqlConnection& conn) {
        *result = Referrals::Refer(conn, device, code, ReferralSettings::Get(conn));
    };
    auto commit = RouteParts::Commit(s, a.device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kSetIndicatedByCode.path, error);
    if (!result->Success())
        co_return Reply::Error(400, Referrals::OutcomeText(result->outcome));
    // The token, not the inviter's identifier: the app sends it back unchanged with the inviter's reward.
    co_return Reply::Ok(json{{"success", true}, {"data", result->token}});
}

awaitable<Reply> Programme(const RouteServices& s) {
    try {
        auto settings = s.store.Read([](SqlConnection& conn) { return ReferralSettings::Get(conn); });
        co_return Reply::Ok(json{{"success", true},
                                 {"enabled", settings.programmeEnabled ? 1 : 0},
                                 {"mgm_started_at", settings.programmeStart}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Common::ServicePaths::kMemberGetMemberStatus, e.what());
    }
}

} // namespace

} // namespace Server::ReferralRoutes
