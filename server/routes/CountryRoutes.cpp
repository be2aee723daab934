/*
 * Stores the country a device reports, together with the country looked up for the request's
 * address. Two paths lead to the same Report coroutine, which prepares a record, does the lookup
 * and the write in one committed job, and replies once that job is done.
 */
#include "server/routes/CountryRoutes.h"

#include "common/CountryCodes.h"
#include "common/EndpointIds.h"
#include "common/ServicePaths.h"
#include "server/clock/Clock.h"
#include "server/country/DeviceCountries.h"
#include "server/country/GeoAnswers.h"
#include "server/ledger/GroupCommitter.h"

#include <nlohmann/json.hpp>

namespace Server::CountryRoutes {

namespace {

using boost::asio::awaitable;
using nlohmann::json;
using RouteParts::Device;

struct ReportArgs {
    std::string device;
    std::string country;
};

// Declared here so that Register can use it; the body follows in the second unnamed namespace,
// which is the same one within a source file.
awaitable<Reply> Report(const RouteServices& s, std::string path, ReportArgs a, const Request& request);

ParamRule Country() {
    return ParamRule::Choice("country", std::vector<std::string>(Common::CountryCodes::kNames.begin(),
                                                                 Common::CountryCodes::kNames.end()));
}

} // namespace

void Register(Router& router, const RouteServices& s) {
    // Each handler captures its own copy of the path, because the loop variable is gone by the
    // time a request arrives.
    for (std::string path :
         {Common::EndpointIds::kPushCountryCode.path, Common::ServicePaths::kUpdateCountry})
        router.Add(Get<ReportArgs>(
            path, {Bind(&ReportArgs::device, Device()), Bind(&ReportArgs::country, Country())},
            [&s, path](ReportArgs a, const Request& request) {
                return Report(s, path, std::move(a), request);
            }));
}

namespace {

// The request is a reference, so it must live until this coroutine has started and read the
// address. The job holds copies only.
awaitable<Reply> Report(const RouteServices& s, std::string path, ReportArgs a, const Request& request) {
    // Looked up inside the write, from the address of this request; only the country it gives is kept.
    GroupCommitter::Job job = [report = DeviceCountry{a.device, a.country, std::nullopt, Clock::NowMs()},
                               address = GeoAnswers::AddressOf(request.remote)](SqlConnection& conn) mutable {
        GeoAnswer answer = GeoAnswers::For(conn, address);
        // Any other answer leaves lookupCountry empty, and the report is stored all the same.
        if (answer.mode == GeoAnswer::Mode::Code && !answer.code.empty())
            report.lookupCountry = answer.code;
        DeviceCountries::Record(conn, report);
    };
    auto commit = RouteParts::Commit(s, a.device, std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(path, error);
    co_return Reply::Ok(json{{"success", true}});
}

} // namespace

} // namespace Server::CountryRoutes
