/*
 * Looks up the answer stored for the caller's address and plays out the mode it carries: a country
 * code, an empty code, an error or a long silence. The store is read once, up front, and that read
 * has returned before any waiting starts. The handler refers to the services, so they must outlive
 * the router.
 */
#include "server/routes/GeoRoutes.h"

#include "common/ServicePaths.h"
#include "server/country/GeoAnswers.h"
#include "server/store/Store.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <nlohmann/json.hpp>

namespace Server::GeoRoutes {

namespace {

using boost::asio::awaitable;
using nlohmann::json;
namespace Paths = Common::ServicePaths;

awaitable<Reply> Lookup(const RouteServices& s, const Request& request);

} // namespace

void Register(Router& router, const RouteServices& s) {
    router.Add(Get<NoArgs>(Paths::kGeoLookup, {},
                           [&s](NoArgs, const Request& request) { return Lookup(s, request); }));
}

namespace {

awaitable<Reply> Lookup(const RouteServices& s, const Request& request) {
    GeoAnswer answer;
    try {
        const std::string address = GeoAnswers::AddressOf(request.remote);
        answer = s.store.Read([&](SqlConnection& conn) { return GeoAnswers::For(conn, address); });
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Paths::kGeoLookup, e.what());
    }
    switch (answer.mode) {
    case GeoAnswer::Mode::Fail:
        co_return Reply::Error(500, "the geolocation service failed");
    case GeoAnswer::Mode::Silent: {
        // Waiting on a timer suspends only this coroutine, so the thread can serve other requests
        // during the eight seconds; a blocking sleep would hold it. A client still connected
        // afterwards gets the 504.
        boost::asio::steady_timer hold(co_await boost::asio::this_coro::executor, kSilentHold);
        co_await hold.async_wait(boost::asio::use_awaitable);
        co_return Reply::Error(504, "the geolocation service did not answer");
    }
    case GeoAnswer::Mode::Empty:
        co_return Reply::Ok(json{{"geoplugin_countryCode", ""}, {"geoplugin_status", 200}});
    case GeoAnswer::Mode::Code:
        break;
    }
    co_return Reply::Ok(json{{"geoplugin_countryCode", answer.code}, {"geoplugin_status", 200}});
}

} // namespace

} // namespace Server::GeoRoutes
