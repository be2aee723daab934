// The preference keys of the level map, spelt as players' stored data has them.
#pragma once

namespace Tovaro::MapPrefKeys {

// Every map level is won: the map waits for new levels (stored as a boolean entry, "isWaitMode_Bool").
inline constexpr const char* isWaitMode = "isWaitMode";

} // namespace Tovaro::MapPrefKeys
