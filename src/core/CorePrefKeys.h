// The preference keys of the shared core, spelt as players' stored data has them.
#pragma once

namespace Tovaro::CorePrefKeys {

inline constexpr const char* LevelsPackVersionCode = "LevelsPackVersionCode";

} // namespace Tovaro::CorePrefKeys
