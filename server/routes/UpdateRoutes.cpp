/*
 * Answers one GET route with the app version on offer. The handler reads the latest version from
 * the store, then chooses between a 503, a version text and a null version by the mode it finds
 * there.
 */
#include "server/routes/UpdateRoutes.h"

#include "common/ServicePaths.h"
#include "server/store/Store.h"
#include "server/updates/AppVersions.h"

#include <nlohmann/json.hpp>

namespace Server::UpdateRoutes {

namespace {

using boost::asio::awaitable;
using nlohmann::json;
namespace Paths = Common::ServicePaths;

struct LatestArgs {
    std::string package;
};

awaitable<Reply> Latest(const RouteServices& s, LatestArgs a);

} // namespace

void Register(Router& router, const RouteServices& s) {
    router.Add(Get<LatestArgs>(
        Paths::kAppUpdates,
        {Bind(&LatestArgs::package,
              ParamRule::Text("package", 128,
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._"))},
        [&s](LatestArgs a, const Request&) { return Latest(s, std::move(a)); }));
}

namespace {

awaitable<Reply> Latest(const RouteServices& s, LatestArgs a) {
    try {
        // The package plays no part in the lookup; it is only echoed in the reply.
        LatestAppVersion latest = s.store.Read([](SqlConnection& conn) { return AppVersions::Latest(conn); });
        if (latest.mode == LatestAppVersion::Mode::Fail)
            co_return Reply::Error(503, "the update service is unavailable");
        // Any mode other than Fail and Version gives a JSON null, so the version key is present in
        // every Ok reply.
        json version = latest.mode == LatestAppVersion::Mode::Version ? json(latest.version) : json(nullptr);
        co_return Reply::Ok(json{{"success", true}, {"package", a.package}, {"version", version}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Paths::kAppUpdates, e.what());
    }
}

} // namespace

} // namespace Server::UpdateRoutes
