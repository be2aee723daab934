/*
 * Reads and writes the player's country as an enum under a single preference key; until one is
 * stored, the getter answers NONE.
 */
#include "src/wallet/CountryManager.h"

#include "src/core/PrefsExtensions.h"
#include "src/wallet/WalletPrefKeys.h"

namespace CountrySystem {

Countries CountryManager::currentCountryCode() {
    return Tovaro::PrefsExtensions::GetEnum<Countries>(Tovaro::WalletPrefKeys::CountryCode, Countries::NONE);
}

void CountryManager::SetCurrentCountryCode(Countries country) {
    Tovaro::PrefsExtensions::SetEnum(Tovaro::WalletPrefKeys::CountryCode, country);
}

} // namespace CountrySystem
