#include "server/routes/ReferralRoutes.h"

#include "common/EndpointIds.h"
#include "common/ServicePaths.h"
#include "server/clock/Clock.h"
#include "server/ledger/GroupCommitter.h"
#include "server/redeem/MoneyAccounts.h"
#include "server/redeem/RedemptionForms.h"
#include "server/redeem/RedemptionRequests.h"
#include "server/redeem/ReferralMoney.h"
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

// The simple withdrawal form, in the store path's query order. Names, e-mails, keys and phones are personal:
// the access log names the parameter only.
struct PixArgs {
    std::string device, name, money, email, keyType, key, cep, state, phone;
};
ParamRule FormText(const char* name, size_t maxLength = 200) {
    return ParamRule::Text(name, maxLength).MinLength(0).Personal();
}

awaitable<Reply> Generate(const RouteServices& s, DeviceArgs a);
awaitable<Reply> Indications(const RouteServices& s, DeviceArgs a);
awaitable<Reply> IndicationPix(const RouteServices& s, const RedeemSettings& redeem, PixArgs a);
awaitable<Reply> Flow(const RouteServices& s, DeviceArgs a);
awaitable<Reply> Enter(const RouteServices& s, EntryArgs a);
awaitable<Reply> Programme(const RouteServices& s);

// A code is shared in public, but the pair of codes a device sends says who it is: neither is logged.
ParamRule Code(std::string name) {
    return ParamRule::Text(std::move(name), 64, std::string(kIdentifierChars)).Personal();
}

} // namespace

void Register(Router& router, const RouteServices& s, const RedeemSettings& redeem) {
    const RedeemSettings* r = &redeem;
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
    router.Add(Get<DeviceArgs>(Common::ServicePaths::kMemberGetMemberIndications,
                               {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return Indications(s, std::move(a)); }));
    router.Add(Get<PixArgs>(
        Common::ServicePaths::kMemberGetMemberPix,
        {Bind(&PixArgs::device, Device()), Bind(&PixArgs::name, FormText("fullname")),
         Bind(&PixArgs::money, ParamRule::Text("transferred_money", 16, "0123456789.,")),
         Bind(&PixArgs::email, FormText("email")),
         Bind(&PixArgs::keyType, ParamRule::Text("key_type", 20, std::string(kIdentifierChars))),
         Bind(&PixArgs::key, FormText("key", 100)), Bind(&PixArgs::cep, FormText("cep", 20)),
         Bind(&PixArgs::state, FormText("state", 40)), Bind(&PixArgs::phone, FormText("phone", 30))},
        [&s, r](PixArgs a, const Request&) { return IndicationPix(s, *r, std::move(a)); }));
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

// The device's money withdrawals as the panel lists them: date and time, reais, "done" once paid.
json Payments(const std::vector<Redemption>& payments) {
    json list = json::array();
    for (const Redemption& r : payments)
        list.push_back(
            {{"created_at", Clock::FormatTime(r.createdAtMs)},
             {"transferred_money", static_cast<double>(r.amount) / 100.0},
             {"status", r.status == RedemptionStatus::Paid ? "done" : RedemptionStates::Name(r.status)}});
    return list;
}

awaitable<Reply> Flow(const RouteServices& s, DeviceArgs a) {
    try {
        auto [status, payments] = s.store.Read([&](SqlConnection& conn) {
            auto referral = Referrals::OfInvited(conn, a.device);
            return std::pair{Referrals::FlowStatus(referral, ReferralMoney::HasSentPixData(conn, a.device)),
                             Redemptions::List(conn, {.kind = RedemptionKind::Trade, .device = a.device})};
        });
        co_return Reply::Ok(json{{"success", true}, {"status", status}, {"data", Payments(payments)}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kVerifyCodeFlow.path, e.what());
    }
}

// A write: the referrals that qualified since the last look are credited first, in the device's turn.
awaitable<Reply> Indications(const RouteServices& s, DeviceArgs a) {
    auto panel = std::make_shared<ReferralMoney::Panel>();
    GroupCommitter::Job job = [device = a.device, panel](SqlConnection& conn) {
        const auto settings = ReferralSettings::Get(conn);
        ReferralMoney::Accrue(conn, device, settings);
        *panel = ReferralMoney::Show(conn, device, settings);
    };
    auto commit = RouteParts::Commit(s, a.device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Common::ServicePaths::kMemberGetMemberIndications, error);
    co_return Reply::Ok(json{{"success", true},
                             {"available_withdrawal", panel->availableWithdrawal},
                             {"indications", panel->indications},
                             {"exchanged_indications", panel->exchangedIndications},
                             {"withdrawal_value", static_cast<double>(panel->availableCentavos) / 100.0},
                             {"indications_pix", Payments(panel->payments)}});
}

Reply Refused(const std::string& reason, const std::string& error) {
    return Reply::Ok(json{{"success", false}, {"reason", reason}, {"error", error}});
}

// The form writes the amount in the device's number format: "10,5" in Brazil, "10.5" elsewhere.
std::optional<int64_t> ClaimedCentavos(std::string text) {
    if (text.find('.') != std::string::npos && text.find(',') != std::string::npos)
        return std::nullopt;
    for (char& c : text)
        if (c == ',')
            c = '.';
    return MoneyAccounts::ParseCentavos(text);
}

// A trade redemption of exactly the money available, judged by the same rules as the trade modal's.
awaitable<Reply> IndicationPix(const RouteServices& s, const RedeemSettings& redeem, PixArgs a) {
    auto centavos = ClaimedCentavos(a.money);
    if (!centavos || *centavos <= 0)
        co_return Refused("bad_value", "transferred_money is not an amount written 10, 10,5 or 10.50");
    auto form = RedemptionForms::Pix({a.name, a.email, a.keyType, a.key, a.cep, a.state, a.phone});
    if (!form)
        co_return Refused("bad_value", form.ErrorText());
    auto result = std::make_shared<Acceptance>();
    GroupCommitter::Job job =
        [&redeem, ask = RedemptionAsk{a.device, RedemptionKind::Trade, *centavos, std::nullopt, *form},
         result](SqlConnection& conn) { *result = RedemptionRequests::Accept(conn, redeem, ask); };
    auto commit = RouteParts::Commit(s, a.device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Common::ServicePaths::kMemberGetMemberPix, error);
    if (!result->Accepted())
        co_return Refused(RedemptionRequests::RefusalCode(result->refusal), result->error);
    co_return Reply::Ok(json{{"success", true}, {"id", result->id}});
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
