// The player's country, set by country detection and read by every flow that differs by country.
#pragma once

#include "src/wallet/Countries.h"

namespace CountrySystem {

class CountryManager {
public:
    using Countries = CountrySystem::Countries;

    // A stored text that is not a country code reads as NONE.
    static Countries currentCountryCode();
    static void SetCurrentCountryCode(Countries country);
};

} // namespace CountrySystem
