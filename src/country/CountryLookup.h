// Reading the IP geolocation service's reply: the member "geoplugin_countryCode" as a country.
#pragma once

#include "engine/core/Result.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/wallet/Countries.h"

#include <optional>
#include <string>

namespace Tovaro::Country {

// BR for an empty code; the Countries value of exactly that name otherwise; a failure, naming why, for no
// reply, no such member or a code that names no value.
Engine::Result<CountrySystem::Countries>
CountryOfLookup(const std::optional<Networking::JsonDictionary>& reply);

// The URL as a log may show it: the device identifier in its query written as "***".
std::string UrlForLog(std::string url, const std::string& device);

} // namespace Tovaro::Country
