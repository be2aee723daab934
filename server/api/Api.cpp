/*
 * Registers the handlers that tie the web endpoints to the ledger. A handler that changes data
 * packs its ledger call into a job, gives it to the group committer through AsyncCommit and waits;
 * an empty error text means the job was committed. Plain reads go through store.Read and turn an
 * SqlError into the same 503 reply. A job's results come back in shared holders that the handler
 * reads after the wait. The handlers keep a pointer to this Api, so it must outlive the router
 * that calls them.
 */
#include "server/api/Api.h"

#include "common/EndpointIds.h"
#include "server/api/AsyncCommit.h"
#include "server/ledger/Ledger.h"
#include "server/store/Store.h"

#include <boost/asio/use_awaitable.hpp>

#include <cstdio>

namespace Server {

namespace asio = boost::asio;
namespace Ids = Common::EndpointIds;
using nlohmann::json;

namespace {

// One rule for the device id, used by each endpoint that takes one, so an id that one of them
// accepts is not refused by another.
ParamRule Device() {
    return ParamRule::Text("onesignal_id", 128, std::string(kIdentifierChars));
}

Reply StorageFailure(const std::string& path, const std::string& error) {
    // The detail goes to the operator's log; the client learns only that nothing was stored.
    std::fprintf(stderr, "tovaro-server: %s: %s\n", path.c_str(), error.c_str());
    return Reply::Error(503, "storage unavailable, nothing was stored");
}

} // namespace

Api::Api(Store& store, GroupCommitter& committer, EntryRules rules)
    : store(store), committer(committer), rules(std::move(rules)) {}

void Api::Register(Router& router) {
    // Touches neither the store nor the committer, so a good reply says that requests are handled,
    // not that storage works.
    router.Add({kPing, {}, [](const Params&, const RequestContext&) -> asio::awaitable<Reply> {
                    co_return Reply::Ok(json{{"success", true}});
                }});

    router.Add(
        {Ids::kZarleGainPoints.path,
         {Device(), ParamRule::Text("type", 200, std::string(kIdentifierChars)),
          ParamRule::Integer("points")},
         [this](const Params& p, const RequestContext&) -> asio::awaitable<Reply> {
             LedgerRequest request{p.Text("onesignal_id"), p.Text("type"), p.Integer("points")};
             // Checked before queueing so a bad request never reaches the writer; a refusal is for
             // good (400), so a client holding the gain in its outbox drops it instead of sending it
             // again.
             TypeCheck check = rules.Check(request.type, request.points);
             if (!check.accepted)
                 co_return Reply::Error(400, check.error);
             // The job and the handler both own these holders: the job fills them, and the handler
             // may read them only after AsyncCommit has returned.
             auto result = std::make_shared<LedgerResult>();
             auto balance = std::make_shared<int64_t>(0);
             // Booking and reading the balance are one job on one connection, so the balance
             // already contains this gain. The job assigns whole values instead of adding to them,
             // so the holders show just what its run found.
             GroupCommitter::Job job = [this, request, result, balance](SqlConnection& conn) {
                 *result = Ledger::Book(conn, rules, request);
                 if (result->Success())
                     *balance = Ledger::BalanceBeforeAdjustments(conn, request.device);
             };
             std::string error =
                 co_await AsyncCommit(committer, request.device, std::move(job), asio::use_awaitable);
             // Storage is checked before the ledger's own verdict: if the commit failed, whatever
             // the job left in the result was not stored and must not be reported.
             if (!error.empty())
                 co_return StorageFailure(Ids::kZarleGainPoints.path, error);
             // The ledger can still refuse a request that passed the check before queueing. That
             // is a 400 like the earlier refusal, not a 503, so the client does not take it for a
             // storage failure.
             if (!result->Success())
                 co_return Reply::Error(400, result->error);
             // The balance lets a device that lost the first reply and sent the gain again hold the booked
             // amount, although the repeat books nothing.
             co_return Reply::Ok(json{{"success", true}, {"points", result->booked}, {"balance", *balance}});
         }});

    router.Add({Ids::kVelmaroCallApi.path,
                {Device(), ParamRule::Integer("last_level", 0, 1000000), ParamRule::Integer("zarle_points"),
                 ParamRule::Text("invite_code", 64, std::string(kIdentifierChars)).Optional().MinLength(0),
                 ParamRule::Integer("daily_reward_day").Optional()},
                [this](const Params& p, const RequestContext&) -> asio::awaitable<Reply> {
                    // An absent invite code is pushed as an empty text and an absent reward day as
                    // 0, so the ledger cannot tell a field left out from one sent with that value.
                    UserPush push{p.Text("onesignal_id"), p.Integer("last_level"), p.Integer("zarle_points"),
                                  p.Has("invite_code") ? p.Text("invite_code") : std::string{},
                                  p.Has("daily_reward_day") ? p.Integer("daily_reward_day") : 0};
                    auto balance = std::make_shared<int64_t>(0);
                    GroupCommitter::Job job = [push, balance](SqlConnection& conn) {
                        // The push has to come first: the next line dereferences the device's
                        // record without a test and relies on the push having left one.
                        Ledger::PushUser(conn, push);
                        *balance = Ledger::Device(conn, push.device)->balance;
                    };
                    std::string error =
                        co_await AsyncCommit(committer, push.device, std::move(job), asio::use_awaitable);
                    if (!error.empty())
                        co_return StorageFailure(Ids::kVelmaroCallApi.path, error);
                    co_return Reply::Ok(json{{"success", true}, {"status", "stored"}, {"data", *balance}});
                }});

    router.Add(
        {Ids::kStoreSession.path,
         {Device()},
         [this](const Params& p, const RequestContext&) -> asio::awaitable<Reply> {
             std::string device = p.Text("onesignal_id");
             // The job captures its own copy of the id, because it runs later, when the committer
             // gets to it.
             GroupCommitter::Job job = [device](SqlConnection& conn) { Ledger::StoreSession(conn, device); };
             std::string error = co_await AsyncCommit(committer, device, std::move(job), asio::use_awaitable);
             if (!error.empty())
                 co_return StorageFailure(Ids::kStoreSession.path, error);
             co_return Reply::Ok(json{{"success", true}});
         }});

    router.Add(
        {Ids::kVerifyUserPoints.path,
         {Device()},
         [this](const Params& p, const RequestContext&) -> asio::awaitable<Reply> {
             std::string device = p.Text("onesignal_id");
             try {
                 // Points and level come from one Read call on one connection. A device without a
                 // record gets level 0 instead of an error. Capturing by reference works because
                 // Read hands back its result here, without a co_await in between.
                 auto [points, level] = store.Read([&](SqlConnection& conn) {
                     auto record = Ledger::Device(conn, device);
                     return std::pair<int64_t, int64_t>{Ledger::BalanceBeforeAdjustments(conn, device),
                                                        record ? record->lastLevel : 0};
                 });
                 co_return Reply::Ok(json{{"success", true}, {"points", points}, {"last_level", level}});
             } catch (const SqlError& e) {
                 co_return StorageFailure(Ids::kVerifyUserPoints.path, e.what());
             }
         }});

    // Makes the handler that serves a device its adjustments of one kind. The path is used only
    // for the log line and is kept as a bare pointer, so it has to live as long as the handler;
    // the callers pass constants.
    auto verify = [this](const char* path, AdjustmentKind kind) {
        return [this, path, kind](const Params& p, const RequestContext&) -> asio::awaitable<Reply> {
            std::string device = p.Text("onesignal_id");
            auto sum = std::make_shared<int64_t>(0);
            // Serving goes through the committer, not store.Read, so the sum is sent only after
            // the job's changes are committed.
            GroupCommitter::Job job = [device, kind, sum](SqlConnection& conn) {
                *sum = Ledger::ServeAdjustments(conn, device, kind);
            };
            std::string error = co_await AsyncCommit(committer, device, std::move(job), asio::use_awaitable);
            if (!error.empty())
                co_return StorageFailure(path, error);
            // The two kinds answer in different shapes. For a sum of 0, a debit replies success
            // true, data 0 and transferred false, while a credit replies success false and points
            // 0. For a sum of 50, a debit has data 50 and transferred true, and a credit has
            // success true and points 50.
            if (kind == AdjustmentKind::Debit)
                co_return Reply::Ok(json{{"success", true}, {"data", *sum}, {"transferred", *sum > 0}});
            co_return Reply::Ok(json{{"success", *sum > 0}, {"points", *sum}});
        };
    };
    // Makes the handler for the second step, in which the device confirms adjustments of that
    // kind. Unlike the credit reply above, a sum of 0 is still a success here.
    auto acknowledge = [this](const char* path, AdjustmentKind kind) {
        return [this, path, kind](const Params& p, const RequestContext&) -> asio::awaitable<Reply> {
            std::string device = p.Text("onesignal_id");
            auto sum = std::make_shared<int64_t>(0);
            GroupCommitter::Job job = [device, kind, sum](SqlConnection& conn) {
                *sum = Ledger::AcknowledgeAdjustments(conn, device, kind);
            };
            std::string error = co_await AsyncCommit(committer, device, std::move(job), asio::use_awaitable);
            if (!error.empty())
                co_return StorageFailure(path, error);
            co_return Reply::Ok(json{{"success", true}, {"points", *sum}});
        };
    };
    // Each kind has a pair of paths, one to serve and one to acknowledge. Both paths of a pair
    // must pass the same kind, or a device would confirm adjustments other than those it was
    // served.
    router.Add({Ids::kVerifyZarlePoint.path,
                {Device()},
                verify(Ids::kVerifyZarlePoint.path, AdjustmentKind::Debit)});
    router.Add(
        {Ids::kDebitedPoints.path, {Device()}, acknowledge(Ids::kDebitedPoints.path, AdjustmentKind::Debit)});
    router.Add({Ids::kVerifyChallengesPoints.path,
                {Device()},
                verify(Ids::kVerifyChallengesPoints.path, AdjustmentKind::Credit)});
    router.Add({Ids::kCreditedPoints.path,
                {Device()},
                acknowledge(Ids::kCreditedPoints.path, AdjustmentKind::Credit)});

    router.Add(
        {Ids::kSystemStatus.path, {}, [this](const Params&, const RequestContext&) -> asio::awaitable<Reply> {
             try {
                 SystemStatusRecord status =
                     store.Read([](SqlConnection& conn) { return Ledger::SystemStatus(conn); });
                 // Here success carries the stored active flag, so false with a normal reply means
                 // the system is marked inactive. A failed read is told apart by its 503.
                 co_return Reply::Ok(json{{"success", status.active},
                                          {"type", status.type},
                                          {"data", {{"title", status.title}, {"text", status.text}}}});
             } catch (const SqlError& e) {
                 co_return StorageFailure(Ids::kSystemStatus.path, e.what());
             }
         }});
}

} // namespace Server
