// The preference keys of the game shell.
#pragma once

namespace Tovaro::ShellPrefKeys {

// The start screen's tutorial, marked complete once the player has dismissed it.
inline constexpr const char* TutorialAppearOnce = "TutorialAppearOnce";

} // namespace Tovaro::ShellPrefKeys
