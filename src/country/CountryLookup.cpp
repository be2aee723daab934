/*
 * Turns a geolocation reply into a country or a failure that says why, and masks the device
 * identifier in an address before it is logged.
 */
#include "src/country/CountryLookup.h"

#include "common/PercentEncoding.h"

namespace Tovaro::Country {

using CountrySystem::Countries;

Engine::Result<Countries> CountryOfLookup(const std::optional<Networking::JsonDictionary>& reply) {
    using R = Engine::Result<Countries>;
    if (!reply)
        return R::Fail("no reply from the geolocation service");
    auto member = reply->find("geoplugin_countryCode");
    if (member == reply->end() || !member->second.is_string())
        return R::Fail("the geolocation reply has no text \"geoplugin_countryCode\"");
    const std::string code = member->second.get<std::string>();
    if (code.empty())
        return Countries::BR;
    if (auto country = Engine::EnumFromName<Countries>(code, false))
        return *country;
    // The code comes from the network, so at most 16 characters of it go into the error text.
    return R::Fail("the geolocation code '" + code.substr(0, 16) + "' names no country");
}

std::string UrlForLog(std::string url, const std::string& device) {
    if (device.empty())
        return url;
    // The address holds the identifier in percent-encoded form, so that form is searched for.
    const std::string encoded = Common::PercentEncoding::Encode(device);
    // Going on at + 3 steps over the "***" just written, so the search moves forward on each pass
    // and ends.
    for (size_t at = url.find(encoded); at != std::string::npos; at = url.find(encoded, at + 3))
        url.replace(at, encoded.size(), "***");
    return url;
}

} // namespace Tovaro::Country
