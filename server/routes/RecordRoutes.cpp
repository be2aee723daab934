/*
 * Answers the game's recording calls: tells a device whether recording is on, books its video
 * reports, takes its play record and stores batches of analytics events. Register binds the four
 * routes to four coroutines. The switch question is a plain store read; the other three hand a job
 * to the committer and reply once it has ended, so a success reply means the write went through.
 * Verify and Upload share the recording switch: one reports it, the other checks it again before
 * storing.
 */
#include "server/routes/RecordRoutes.h"

#include "common/EndpointIds.h"
#include "common/ServicePaths.h"
#include "server/log/Log.h"
#include "server/record/AnalyticsEvents.h"
#include "server/record/RecordObjects.h"
#include "server/record/RecordSwitches.h"
#include "server/record/VideoReports.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Server::RecordRoutes {

namespace {

namespace Ids = Common::EndpointIds;
using boost::asio::awaitable;
using nlohmann::json;
using RouteParts::Device;

// The folder and the closing slash are fixed parts of the route, so {object} catches just the
// middle of the name; Upload puts the name together again.
const std::string kUploadPath =
    std::string(Common::ServicePaths::kStorageBuckets) + "{bucket}/o/User/ClickActivity/{object}/";

struct DeviceArgs {
    std::string device;
};

// seed and score stay unset when the game leaves them out, so a missing score is not booked as a
// score of 0.
struct ReportArgs {
    std::string device;
    int64_t level = 0, extraMoves = 0, extraTime = 0, bomb = 0, explodeArea = 0, freeMovie = 0;
    std::optional<int64_t> seed, score;
};

struct UploadArgs {
    std::string bucket;
    std::string object;
};

// Arguments come by value because the coroutine outlives the route lambda that passes them. A
// request taken by reference must live until the reply is made: Upload still reads its body size
// after the commit.
awaitable<Reply> Verify(const RouteServices& s, DeviceArgs a);
awaitable<Reply> Report(const RouteServices& s, ReportArgs a);
awaitable<Reply> Upload(const RouteServices& s, UploadArgs a, const Request& request);
awaitable<Reply> Analytics(const RouteServices& s, const Request& request);

ParamRule Count(const char* name) {
    return ParamRule::Integer(name, 0, 1000);
}

} // namespace

// The handlers keep a reference to s, so the services must outlive the router.
void Register(Router& router, const RouteServices& s) {
    router.Add(Get<DeviceArgs>(Ids::kVerifyRecord.path, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return Verify(s, std::move(a)); }));
    router.Add(Get<ReportArgs>(
        Ids::kVideoReport.path,
        {Bind(&ReportArgs::device, Device()),
         Bind(&ReportArgs::level, ParamRule::Integer("level", 0, 1000000)),
         Bind(&ReportArgs::extraMoves, Count("extra_moves")),
         Bind(&ReportArgs::extraTime, Count("extra_time")), Bind(&ReportArgs::bomb, Count("bomb")),
         Bind(&ReportArgs::explodeArea, Count("explode_area")),
         Bind(&ReportArgs::freeMovie, Count("free_movie")),
         Bind(&ReportArgs::seed, ParamRule::Integer("seed", 0, INT64_MAX).Optional()),
         Bind(&ReportArgs::score, ParamRule::Integer("score", 0, INT32_MAX).Optional())},
        [&s](ReportArgs a, const Request&) { return Report(s, std::move(a)); }));
    router.Add(Post<UploadArgs>(
                   kUploadPath,
                   {Bind(&UploadArgs::bucket, ParamRule::Text("bucket", 128, std::string(kIdentifierChars))),
                    Bind(&UploadArgs::object,
                         ParamRule::Text("object", 140, std::string(kIdentifierChars)).Personal())},
                   [&s](UploadArgs a, const Request& r) { return Upload(s, std::move(a), r); })
                   .TakesRawBody(RecordObjects::kMaxBytes));
    router.Add(Post<NoArgs>(Common::ServicePaths::kAnalyticsBatch, {}, [&s](NoArgs, const Request& r) {
                   return Analytics(s, r);
               }).TakesRawBody(AnalyticsEvents::kMaxBodyBytes));
}

namespace {

awaitable<Reply> Verify(const RouteServices& s, DeviceArgs a) {
    try {
        bool records =
            s.store.Read([&](SqlConnection& conn) { return RecordSwitches::Records(conn, a.device); });
        co_return Reply::Ok(json{{"success", true}, {"status", records}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kVerifyRecord.path, e.what());
    }
}

awaitable<Reply> Report(const RouteServices& s, ReportArgs a) {
    // Filled by position: a field added in the middle of VideoReport would shift the values after
    // it. The first and last are set to 0 here, as the request carries neither.
    VideoReports::VideoReport report{0,      a.device,      a.level,     a.extraMoves, a.extraTime,
                                     a.bomb, a.explodeArea, a.freeMovie, a.seed,       a.score,
                                     0};
    auto commit =
        RouteParts::Commit(s, {}, [report](SqlConnection& conn) { VideoReports::Add(conn, report); });
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kVideoReport.path, error);
    // The game reads the flag under the spelling of its base reply.
    co_return Reply::Ok(json{{"sucess", true}});
}

awaitable<Reply> Upload(const RouteServices& s, UploadArgs a, const Request& request) {
    // Rebuilds the full name from the captured part: object "abc" becomes
    // "User/ClickActivity/abc/", the form DeviceOfName reads the device from.
    auto device = RecordObjects::DeviceOfName("User/ClickActivity/" + a.object + "/");
    if (!device)
        co_return Reply::Error(400, "the object name is not a device's play record");
    // The commit returns just an error text, so the job hands its decision out through a shared
    // flag.
    auto accepted = std::make_shared<bool>(false);
    // The switch is read in the same job as the write, so it is the state at the moment of storing
    // that counts, whatever Verify told the game earlier.
    auto job = [device = *device, body = request.body, accepted](SqlConnection& conn) {
        *accepted = RecordSwitches::Records(conn, device);
        if (*accepted)
            RecordObjects::Put(conn, device, body);
    };
    auto commit = RouteParts::Commit(s, {}, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(kUploadPath, error);
    // Tested after the storage error: a failed job can leave the flag at its initial false, which
    // would pass for a switched-off device.
    if (!*accepted)
        co_return Reply::Error(403, "recording is off for this device");
    co_return Reply::Ok(json{{"bucket", a.bucket},
                             {"name", RecordObjects::NameOf(*device)},
                             {"size", static_cast<int64_t>(request.body.size())}});
}

awaitable<Reply> Analytics(const RouteServices& s, const Request& request) {
    auto batch = AnalyticsEvents::ParseBatch(request.body);
    if (!batch)
        co_return Reply::Error(400, batch.ErrorText());
    auto stored = std::make_shared<int64_t>(0);
    auto job = [batch = *batch, stored](SqlConnection& conn) {
        *stored = AnalyticsEvents::AddBatch(conn, batch);
    };
    auto commit = RouteParts::Commit(s, {}, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Common::ServicePaths::kAnalyticsBatch, error);
    co_return Reply::Ok(json{{"success", true}, {"stored", *stored}});
}

} // namespace

} // namespace Server::RecordRoutes
