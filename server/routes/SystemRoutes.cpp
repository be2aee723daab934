/*
 * Answers two parameterless GET routes: a fixed liveness reply, and the system status read from
 * the store on each request.
 */
#include "server/routes/SystemRoutes.h"

#include "common/EndpointIds.h"
#include "server/ledger/Ledger.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

namespace Server::SystemRoutes {

namespace {

namespace Ids = Common::EndpointIds;
using boost::asio::awaitable;
using nlohmann::json;

awaitable<Reply> Ping();
awaitable<Reply> Status(const RouteServices& s);

} // namespace

// The status handler keeps s by reference, so s must outlive the router.
void Register(Router& router, const RouteServices& s) {
    router.Add(Get<NoArgs>(kPing, {}, [](NoArgs, const Request&) { return Ping(); }));
    router.Add(Get<NoArgs>(Ids::kSystemStatus.path, {}, [&s](NoArgs, const Request&) { return Status(s); }));
}

namespace {

// Needs no storage, so it answers even while the database fails.
awaitable<Reply> Ping() {
    co_return Reply::Ok(json{{"success", true}});
}

awaitable<Reply> Status(const RouteServices& s) {
    try {
        SystemStatusRecord status =
            s.store.Read([](SqlConnection& conn) { return Ledger::SystemStatus(conn); });
        // success carries the stored active flag: an inactive status is still an Ok reply, with
        // success false.
        co_return Reply::Ok(json{{"success", status.active},
                                 {"type", status.type},
                                 {"data", {{"title", status.title}, {"text", status.text}}}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kSystemStatus.path, e.what());
    }
}

} // namespace

} // namespace Server::SystemRoutes
