/*
 * Settles on a country, from the test setting or the geolocation service, and reports it when it
 * differs from the stored one. The stored country changes only after the server confirms the
 * report, so after a failed report the two still differ and the next run tries again.
 * SendCrountryAsync starts the routine and hands back a handle the caller can wait on.
 */
#include "src/country/PushCountryCode.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/country/CountryLookup.h"
#include "src/country/CountryPrefKeys.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Country {

using CountrySystem::Countries;
using Networking::JsonDictionary;
using Networking::NetworkRequestCoroutines;

Engine::RoutineHandle PushCountryCode::SendCrountryAsync() {
    Engine::Log::Info("teste");
    return StartRoutine(CountryRoutine());
}

Engine::Routine PushCountryCode::CountryRoutine() {
    const auto options = NetworkRequestCoroutines::WithTimeLimit(requestTimeLimit);
    Countries detected = countryTest;
    if (!isTestMode) {
        std::optional<JsonDictionary> lookup;
        // The callback writes to lookup by reference, which works because lookup lives in this
        // coroutine's frame while the request is awaited. An empty lookup becomes a failure in
        // CountryOfLookup.
        Engine::Routine request = NetworkRequestCoroutines::ClassRequestURLDictionary(
            getCountryUrl, [&lookup](std::optional<JsonDictionary> reply) { lookup = std::move(reply); },
            options);
        co_await request;
        auto country = CountryOfLookup(lookup);
        // A failed lookup says nothing about where the player is: reporting NONE would replace a known
        // country, and with it the player's redemption options, for the length of an outage.
        if (!country) {
            Engine::Log::Warning("Failed to get country code: " + country.ErrorText() +
                                 "; the stored country stays and nothing is sent");
            co_return;
        }
        detected = *country;
    }
    // With BR stored, a reply whose code is empty is read as BR too and ends here, without a
    // report.
    if (detected == Data::ZarleData::CountryCode())
        co_return;
    const std::string device = Data::ZarleData::ProvisionalDeviceID();
    auto url = urlID.GetURLFormat(device, detected);
    if (!url)
        co_return;
    Engine::Log::Info(UrlForLog(*url, device));
    std::optional<JsonDictionary> reply;
    Engine::Routine report = NetworkRequestCoroutines::ClassRequestURLDictionary(
        *url, [&reply](std::optional<JsonDictionary> r) { reply = std::move(r); }, options);
    co_await report;
    // Without a reply this is a default iterator that must not be compared, so the condition below
    // tests reply first.
    const auto success = reply ? reply->find("success") : JsonDictionary::const_iterator{};
    // The type is checked before the value is read: a "success" given as text or a number counts
    // as a failed report.
    if (reply && success != reply->end() && success->second.is_boolean() && success->second.get<bool>()) {
        Engine::PlayerPrefs::SetInt(CountryPrefKeys::UserCountryUpdated, 1);
        if (showLogs)
            Engine::Log::Info("Sucess to send country code");
        Data::ZarleData::SetCountryCode(detected);
    } else if (showLogs) {
        Engine::Log::Info("Failed to send country code");
    }
}

} // namespace Tovaro::Country
