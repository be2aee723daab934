/*
 * Asks the geolocation service for the country code and passes it on, with the device identifier,
 * to the report address. Start launches one coroutine that makes the two requests in turn, since
 * the second address is built from the first answer. Both addresses have to be set before Start
 * runs. A failure at one step ends the routine there, with no second try.
 */
#include "src/country/GetCountry.h"

#include "common/ServicePaths.h"
#include "engine/log/Log.h"
#include "engine/record/Record.h"
#include "engine/web/WebRequest.h"
#include "src/country/CountryLookup.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/net/URL.h"
#include "src/wallet/ZarleData.h"

#include <nlohmann/json.hpp>

namespace Tovaro::Country {

using Networking::NetworkRequestCoroutines;

namespace {

struct CountryReportReply {
    bool success = false;

    static constexpr auto Fields() {
        return std::make_tuple(Engine::MakeField("success", &CountryReportReply::success));
    }
};

} // namespace

std::string GetCountry::ReportUrl(const std::string& storeHost) {
    // The placeholders stay in the result; SetCountry fills them later, the device first and the
    // code second.
    return storeHost + Common::ServicePaths::kUpdateCountry + "?onesignal_id={0}&country={1}";
}

void GetCountry::Start() {
    StartRoutine(SetCountry());
}

Engine::Routine GetCountry::SetCountry() {
    const auto options = NetworkRequestCoroutines::WithTimeLimit(requestTimeLimit);
    auto lookup = Engine::WebRequest::Get(getCountryUrl, options);
    co_await lookup;
    if (!lookup.Succeeded()) {
        Engine::Log::Info(lookup.Error());
        co_return;
    }
    // With exceptions switched off, a malformed body parses to a discarded value, which is no
    // object and so ends the routine at the next test.
    auto body = nlohmann::json::parse(lookup.Body(), nullptr, false);
    if (!body.is_object() || !body.contains("geoplugin_countryCode") ||
        !body["geoplugin_countryCode"].is_string())
        co_return;
    const std::string code = body["geoplugin_countryCode"].get<std::string>();
    const std::string device = Data::ZarleData::ProvisionalDeviceID();
    auto address = LocalizeURL::FillTemplate(url, {device, code});
    if (!address) {
        Engine::Log::Error("The country report address is malformed: " + address.ErrorText());
        co_return;
    }
    auto report = Engine::WebRequest::Get(*address, options);
    co_await report;
    if (!report.Succeeded()) {
        Engine::Log::Info(report.Error());
        co_return;
    }
    auto reply = NetworkRequestCoroutines::Decode<CountryReportReply>(report.Body());
    // Tested from the outside in: the body was decoded, it holds a record, and the record reports
    // success.
    if (reply && *reply && (*reply)->success)
        Engine::Log::Info("Success");
}

} // namespace Tovaro::Country
