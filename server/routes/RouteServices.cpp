/*
 * Holds the pieces the route groups share: the device parameter rule, the awaited group commit and
 * the reply for a failed storage access.
 */
#include "server/routes/RouteServices.h"

#include "server/log/Log.h"
#include "server/routes/AsyncCommit.h"

#include <boost/asio/use_awaitable.hpp>

namespace Server::RouteParts {

ParamRule Device() {
    return ParamRule::Text("onesignal_id", 128, std::string(kIdentifierChars)).Personal();
}

// services is held by reference until the coroutine finishes, so it must outlive the await.
boost::asio::awaitable<std::string> Commit(const RouteServices& services, std::string device,
                                           std::function<void(SqlConnection&)> job) {
    std::string error =
        co_await AsyncCommit(services.committer, device, std::move(job), boost::asio::use_awaitable);
    co_return error;
}

Reply StorageFailure(const std::string& path, const std::string& error) {
    Log::Error(path + ": " + error);
    return Reply::Error(503, "storage unavailable, nothing was stored");
}

} // namespace Server::RouteParts
