// The preference keys of localization, spelt as players' stored data has them.
#pragma once

namespace Tovaro::LocalizationPrefKeys {

// The running event whose art replaces the classic sprites (stored as an enumeration, "CurrentEvent_Enum").
inline constexpr const char* CurrentEvent = "CurrentEvent";
// The language the player chose in the settings, by value name ("Portuguese"); absent: the device's.
inline constexpr const char* Language = "Language";

} // namespace Tovaro::LocalizationPrefKeys
