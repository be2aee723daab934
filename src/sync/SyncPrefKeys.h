// The preference keys of the user sync, spelt as players' stored data has them.
#pragma once

namespace Tovaro::SyncPrefKeys {

// The device id the first sync ran with, kept for later runs.
inline constexpr const char* provisionaldeviceid = "provisionaldeviceid";

} // namespace Tovaro::SyncPrefKeys
