// The player's local values shared by the whole game: balance, level progress, invite codes, daily-reward
// day, country and the device identifier that names the player to the server.
#pragma once

#include "src/wallet/Countries.h"

#include <cstdint>
#include <string>

namespace Tovaro::Data {

class ZarleData {
public:
    // Obfuscated integer "ZarlePoints". A write that changes the value flushes the store, then raises
    // Tools::UserEvent.
    static std::int32_t ZarlePoints();
    static void SetZarlePoints(std::int32_t value);

    static std::int32_t LastLevelPlayed();
    static void SetLastLevelPlayed(std::int32_t value);

    static std::string InviteCodeUser();
    static void SetInviteCodeUser(const std::string& value);

    // Stored under "LatestDay".
    static std::int32_t LatestDayReward();
    static void SetLatestDayReward(std::int32_t value);

    static std::string DeviceIdPlayerInviteCode();
    static void SetDeviceIdPlayerInviteCode(const std::string& value);

    static CountrySystem::Countries CountryCode();
    static void SetCountryCode(CountrySystem::Countries value);

    // The platform's identifier of this device; not stored.
    static std::string ProvisionalDeviceID();
};

} // namespace Tovaro::Data
