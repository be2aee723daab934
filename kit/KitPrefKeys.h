// The preference keys of the board kit's stock and daily reward, spelt as players' stored data has them.
#pragma once

#include "kit/core/ItemsTypes.h"

#include <string>

namespace Kit::KitPrefKeys {

inline constexpr const char* Lifes = "Lifes";
inline constexpr const char* Gems = "Gems";
inline constexpr const char* RestLifeTimer = "RestLifeTimer";
inline constexpr const char* DateOfExit = "DateOfExit";
// The daily reward's last collected date (server time text) and the day of the week it gave.
inline constexpr const char* DateReward = "DateReward";
inline constexpr const char* LatestDay = "LatestDay";
// The settings' sound and music switches, 1 on (the default) and 0 off.
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";

// "Boost_Bomb", "Boost_ExtraMoves"...
inline std::string Boost(BoostType type) {
    return std::string("Boost_") + BoostTypeName(type);
}

} // namespace Kit::KitPrefKeys
