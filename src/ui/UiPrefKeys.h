// The preference keys of the shell panels, spelt as players' stored data has them.
#pragma once

namespace Tovaro::UiPrefKeys {

// The loading screen alternates its two messages from one start to the next.
inline constexpr const char* ShowZarleMessage = "ShowZarleMessage";

} // namespace Tovaro::UiPrefKeys
