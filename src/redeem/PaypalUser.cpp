#include "src/redeem/PaypalUser.h"

#include "engine/log/Log.h"
#include "src/core/PrefsExtensions.h"
#include "src/redeem/RedeemPrefKeys.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro {

std::optional<User> StoredPaypalUser() {
    const char* key = Data::ZarleData::CountryCode() == CountrySystem::Countries::BR
                          ? PaypalPrefKeys::DataPaypalNational
                          : PaypalPrefKeys::DataPaypalInternational;
    try {
        return PrefsExtensions::GetObject<User>(key, std::nullopt);
    } catch (const PrefsFormatError&) {
        // The key only: the record holds e-mails and a phone number.
        Engine::Log::Error(std::string("the saved PayPal data under ") + key + " cannot be read");
        return std::nullopt;
    }
}

} // namespace Tovaro
