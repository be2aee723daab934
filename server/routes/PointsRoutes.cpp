#include "server/routes/PointsRoutes.h"

#include "common/EndpointIds.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/packs/LevelPacks.h"
#include "server/redeem/RedemptionRequests.h"
#include "server/referral/Referrals.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Server::PointsRoutes {

namespace {

namespace Ids = Common::EndpointIds;
using boost::asio::awaitable;
using nlohmann::json;
using RouteParts::Device;

struct GainArgs {
    std::string device;
    std::string type;
    int64_t points = 0;
};

struct DeviceArgs {
    std::string device;
};

awaitable<Reply> Gain(const RouteServices& s, GainArgs a);
awaitable<Reply> Verify(const RouteServices& s, const char* path, AdjustmentKind kind, DeviceArgs a);
awaitable<Reply> Acknowledge(const RouteServices& s, const char* path, AdjustmentKind kind, DeviceArgs a);

} // namespace

void Register(Router& router, const RouteServices& s) {
    router.Add(
        Get<GainArgs>(Ids::kZarleGainPoints.path,
                      {Bind(&GainArgs::device, Device()),
                       Bind(&GainArgs::type, ParamRule::Text("type", 200, std::string(kIdentifierChars))
                                                 .PersonalWhenStarting("i_indicated_")),
                       Bind(&GainArgs::points, ParamRule::Integer("points"))},
                      [&s](GainArgs a, const Request&) { return Gain(s, std::move(a)); }));

    struct Round {
        const char* path;
        AdjustmentKind kind;
        bool acknowledge;
    };
    for (Round round : {Round{Ids::kVerifyZarlePoint.path, AdjustmentKind::Debit, false},
                        Round{Ids::kDebitedPoints.path, AdjustmentKind::Debit, true},
                        Round{Ids::kVerifyChallengesPoints.path, AdjustmentKind::Credit, false},
                        Round{Ids::kCreditedPoints.path, AdjustmentKind::Credit, true}}) {
        router.Add(Get<DeviceArgs>(
            round.path, {Bind(&DeviceArgs::device, Device())}, [&s, round](DeviceArgs a, const Request&) {
                return round.acknowledge ? Acknowledge(s, round.path, round.kind, std::move(a))
                                         : Verify(s, round.path, round.kind, std::move(a));
            }));
    }
}

namespace {

// The client's entry after an accepted redemption: the debit is booked, so the reply only tells the device
// what to apply (the debit once, then 0) and books nothing.
awaitable<Reply> RedemptionEntry(const RouteServices& s, LedgerRequest request, TypeCheck check) {
    auto echo = std::make_shared<Echo>();
    auto balance = std::make_shared<int64_t>(0);
    auto kind = RedemptionStates::ParseKind(check.redemptionKind);
    GroupCommitter::Job job = [request, kind, echo, balance](SqlConnection& conn) {
        *echo = RedemptionRequests::MatchEcho(conn, request.device, *kind, request.type, request.points);
        *balance = Ledger::BalanceBeforeAdjustments(conn, request.device);
    };
    auto commit = RouteParts::Commit(s, request.device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kZarleGainPoints.path, error);
    if (echo->outcome == EchoOutcome::NoMatch)
        co_return Reply::Error(400, echo->error);
    co_return Reply::Ok(json{{"success", true}, {"points", echo->points}, {"balance", *balance}});
}

struct GainCheck {
    TypeCheck check;
    // The device whose row the write locks: the inviter's reward comes from the invited player's app, which
    // names the inviter by the referral's token.
    std::string credited;
    std::string storageError;
};

// Not part of the coroutine: GCC 12 misreads the frame of a longer one as a mismatched delete.
GainCheck CheckGain(const RouteServices& s, const LedgerRequest& request) {
    GainCheck out;
    try {
        auto packLevels = s.store.Read([](SqlConnection& conn) {
            auto pack = LevelPacks::Current(conn);
            return pack ? pack->levels : std::vector<int>{};
        });
        out.check = s.rules.Check(request.type, request.points, s.rules.LevelCountWith(packLevels));
        out.credited = request.device;
        if (out.check.accepted && out.check.kind == GainKind::Inviter) {
            auto referral =
                s.store.Read([&](SqlConnection& conn) { return Referrals::ByToken(conn, request.device); });
            if (!referral) {
                out.check.accepted = false;
                out.check.error = "an inviter's reward names the inviter by its referral token";
            } else {
                out.credited = referral->inviter;
            }
        }
    } catch (const SqlError& e) {
        out.storageError = e.what();
    }
    return out;
}

// A gain the rules accepted, booked by the ledger for the device the check names.
awaitable<Reply> BookGain(const RouteServices& s, LedgerRequest request, GainCheck pre) {
    const bool forInviter = pre.check.kind == GainKind::Inviter;
    const std::string credited = pre.credited;
    auto result = std::make_shared<LedgerResult>();
    const EntryRules& rules = s.rules;
    GroupCommitter::Job job = [&rules, request, result](SqlConnection& conn) {
        *result = Ledger::Book(conn, rules, request);
    };
    auto commit = RouteParts::Commit(s, credited, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kZarleGainPoints.path, error);
    if (!result->Success())
        co_return Reply::Error(400, result->error);
    // Another player's balance is none of the sender's business.
    if (forInviter)
        co_return Reply::Ok(json{{"success", true}, {"points", result->booked}});
    // The balance lets a device that lost the first reply and sent the gain again hold the booked amount,
    // although the repeat books nothing.
    co_return Reply::Ok(
        json{{"success", true}, {"points", result->booked}, {"balance", result->BalanceBeforeAdjustments()}});
}

awaitable<Reply> Answer(Reply reply) {
    co_return reply;
}

// Not a coroutine itself: it picks one, as GCC 12 misreads the frame of a coroutine that holds both.
awaitable<Reply> Gain(const RouteServices& s, GainArgs a) {
    LedgerRequest request{a.device, a.type, a.points};
    // Checked before queueing so a bad request never reaches the writer; a refusal is for good (400), so a
    // client holding the gain in its outbox drops it instead of sending it again.
    GainCheck pre = CheckGain(s, request);
    if (!pre.storageError.empty())
        return Answer(RouteParts::StorageFailure(Ids::kZarleGainPoints.path, pre.storageError));
    if (!pre.check.accepted)
        return Answer(Reply::Error(400, pre.check.error));
    if (pre.check.kind == GainKind::RedemptionEcho)
        return RedemptionEntry(s, std::move(request), std::move(pre.check));
    return BookGain(s, std::move(request), std::move(pre));
}

awaitable<Reply> Verify(const RouteServices& s, const char* path, AdjustmentKind kind, DeviceArgs a) {
    auto sum = std::make_shared<int64_t>(0);
    GroupCommitter::Job job = [device = a.device, kind, sum](SqlConnection& conn) {
        *sum = Ledger::ServeAdjustments(conn, device, kind);
    };
    auto commit = RouteParts::Commit(s, a.device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(path, error);
    if (kind == AdjustmentKind::Debit)
        co_return Reply::Ok(json{{"success", true}, {"data", *sum}, {"transferred", *sum > 0}});
    co_return Reply::Ok(json{{"success", *sum > 0}, {"points", *sum}});
}

awaitable<Reply> Acknowledge(const RouteServices& s, const char* path, AdjustmentKind kind, DeviceArgs a) {
    auto sum = std::make_shared<int64_t>(0);
    GroupCommitter::Job job = [device = a.device, kind, sum](SqlConnection& conn) {
        *sum = Ledger::AcknowledgeAdjustments(conn, device, kind);
    };
    auto commit = RouteParts::Commit(s, a.device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(path, error);
    co_return Reply::Ok(json{{"success", true}, {"points", *sum}});
}

} // namespace

} // namespace Server::PointsRoutes
