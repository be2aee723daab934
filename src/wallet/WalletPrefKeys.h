// The preference keys of the player's wallet and data: points, country, invite codes, progress and the daily
// reward, spelt as players' stored data has them.
#pragma once

#include "kit/KitPrefKeys.h"

namespace Tovaro::WalletPrefKeys {

// Enciphered since CheckPoints was set; a plain entry of the same name is the old form, moved once.
inline constexpr const char* ZarlePoints = "ZarlePoints";
inline constexpr const char* CheckPoints = "CheckPoints";
inline constexpr const char* CountryCode = "CountryCode";
inline constexpr const char* LastLevelPlayed = "LastLevelPlayed";
inline constexpr const char* InviteCodeUser = "InviteCodeUser";
inline constexpr const char* DeviceIdPlayerInviteCode = "DeviceIdPlayerInviteCode";
// The sync state of the current level, next to that of ZarlePoints.
inline constexpr const char* CurrentLevel = "CurrentLevel";
// Shared with the kit's daily reward, which reads what the wallet credits.
inline constexpr const char* DateReward = Kit::KitPrefKeys::DateReward;
inline constexpr const char* LatestDay = Kit::KitPrefKeys::LatestDay;

} // namespace Tovaro::WalletPrefKeys
