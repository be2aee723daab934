// The preference keys of country detection.
#pragma once

namespace Tovaro::CountryPrefKeys {

// A plain integer, set to 1 once a country report has succeeded; never cleared.
inline constexpr const char* UserCountryUpdated = "UserCountryUpdated";

} // namespace Tovaro::CountryPrefKeys
