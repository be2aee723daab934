#include "src/wallet/ZarleData.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/PrefsExtensions.h"
#include "src/wallet/CountryManager.h"
#include "src/wallet/UserEvent.h"
#include "src/wallet/WalletPrefKeys.h"

#include <optional>

namespace Tovaro::Data {

using Engine::PlayerPrefs;

std::int32_t ZarleData::ZarlePoints() {
    return PrefsExtensions::GetIntEncrypty(WalletPrefKeys::ZarlePoints, 0);
}

void ZarleData::SetZarlePoints(std::int32_t value) {
    // A damaged stored balance must not block writing a good one; it counts as a change.
    std::optional<std::int32_t> previous;
    try {
        previous = ZarlePoints();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("The stored ZarlePoints could not be read and is replaced: ") +
                             e.what());
    }
    PrefsExtensions::SetIntEncrypty(WalletPrefKeys::ZarlePoints, value);
    if (previous != value) {
        // A booked balance must survive a crash or a killed app, not wait for the store's save at exit.
        (void)PlayerPrefs::Save();
        Tools::UserEvent::Trigger();
    }
}

std::int32_t ZarleData::LastLevelPlayed() {
    return PlayerPrefs::GetInt(WalletPrefKeys::LastLevelPlayed, 0);
}
void ZarleData::SetLastLevelPlayed(std::int32_t value) {
    PlayerPrefs::SetInt(WalletPrefKeys::LastLevelPlayed, value);
}

std::string ZarleData::InviteCodeUser() {
    return PlayerPrefs::GetString(WalletPrefKeys::InviteCodeUser, "");
}
void ZarleData::SetInviteCodeUser(const std::string& value) {
    PlayerPrefs::SetString(WalletPrefKeys::InviteCodeUser, value);
}

std::int32_t ZarleData::LatestDayReward() {
    return PlayerPrefs::GetInt(WalletPrefKeys::LatestDay, 0);
}
void ZarleData::SetLatestDayReward(std::int32_t value) {
    PlayerPrefs::SetInt(WalletPrefKeys::LatestDay, value);
}

std::string ZarleData::DeviceIdPlayerInviteCode() {
    return PlayerPrefs::GetString(WalletPrefKeys::DeviceIdPlayerInviteCode, "");
}
void ZarleData::SetDeviceIdPlayerInviteCode(const std::string& value) {
    PlayerPrefs::SetString(WalletPrefKeys::DeviceIdPlayerInviteCode, value);
}

CountrySystem::Countries ZarleData::CountryCode() {
    return CountrySystem::CountryManager::currentCountryCode();
}
void ZarleData::SetCountryCode(CountrySystem::Countries value) {
    CountrySystem::CountryManager::SetCurrentCountryCode(value);
}

std::string ZarleData::ProvisionalDeviceID() {
    return Engine::Device::Current().deviceUniqueIdentifier();
}

} // namespace Tovaro::Data
