#include "src/wallet/CountryManager.h"

#include "src/core/PrefsExtensions.h"

namespace CountrySystem {

Countries CountryManager::currentCountryCode() {
    return Tovaro::PrefsExtensions::GetEnum<Countries>("CountryCode", Countries::NONE);
}

void CountryManager::SetCurrentCountryCode(Countries country) {
    Tovaro::PrefsExtensions::SetEnum("CountryCode", country);
}

} // namespace CountrySystem
